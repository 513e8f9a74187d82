# Front door: `make test` and `make play` set everything up on a fresh Debian machine.
PRESET ?= release
JOBS ?= $(shell nproc)

.PHONY: all setup configure build test test-fast play bench format format-check clean

all: build

setup:
	@scripts/setup.sh

configure: setup
	@cmake --preset $(PRESET) > /dev/null

build: configure
	@cmake --build --preset $(PRESET) -j $(JOBS)

# The format check, every test in the release build, then every test again under AddressSanitizer
# and UndefinedBehaviorSanitizer (with a 50,000-input monkey over every scene).
test: format-check test-fast
	@if [ "$(PRESET)" = release ]; then $(MAKE) --no-print-directory test-fast PRESET=asan; fi

# One build's tests only (release unless PRESET says otherwise).
test-fast: build
	@ctest --preset $(PRESET) -j $(JOBS)
	@scripts/check-test-home.sh build/$(PRESET)/test-home

play: build
	@build/$(PRESET)/emberfeast $(ARGS)

bench: build
	@scripts/bench.sh $(PRESET)

format:
	@git ls-files '*.cpp' '*.h' | xargs clang-format -i

format-check: setup
	@git ls-files '*.cpp' '*.h' | xargs clang-format --dry-run --Werror && echo "format-check: every file is formatted"

clean:
	@rm -rf build

# libFuzzer over every reader of outside input, RUNS inputs per target (not part of `make test`).
RUNS ?= 100000
.PHONY: fuzz
fuzz: setup
	@scripts/fuzz.sh --runs $(RUNS)
