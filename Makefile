# Front door: `make test` and `make play` set everything up on a fresh Debian machine.
PRESET ?= release
# Recipes use pipefail.
SHELL := /bin/bash
JOBS ?= $(shell nproc)

.PHONY: all setup configure build test test-fast play bench format format-check clean web play-web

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

# One build's tests only (release unless PRESET says otherwise); the release tests include the
# browser build's.
test-fast: build $(if $(filter release,$(PRESET)),web)
	@EMBERFEAST_REQUIRE_WEB=$(if $(filter release,$(PRESET)),1,0) ctest --preset $(PRESET) -j $(JOBS)
	@scripts/check-test-home.sh build/$(PRESET)/test-home

play: build
	@build/$(PRESET)/emberfeast $(ARGS)

# The game in a web browser: build/web (index.html, the code, the assets in packs, the manifest and
# the service worker), packed from the release build's assets.
web: setup
	@$(MAKE) --no-print-directory build PRESET=release
	@scripts/build-web.sh $(JOBS)

play-web: web
	@node web/serve.mjs build/web $(or $(PORT),8080)

bench: build
	@scripts/bench.sh $(PRESET)

# A failed listing or an empty one fails too: a check of nothing is no check.
format:
	@set -o pipefail; files=$$(git ls-files '*.cpp' '*.h') && [ -n "$$files" ] || \
		{ echo "format: no C++ files listed" >&2; exit 1; }; \
	printf '%s\n' "$$files" | xargs clang-format -i

format-check: setup
	@set -o pipefail; files=$$(git ls-files '*.cpp' '*.h') && [ -n "$$files" ] || \
		{ echo "format-check: no C++ files listed" >&2; exit 1; }; \
	printf '%s\n' "$$files" | xargs clang-format --dry-run --Werror && \
		echo "format-check: all $$(printf '%s\n' "$$files" | wc -l) files are formatted"

clean:
	@rm -rf build

# libFuzzer over every reader of outside input, RUNS inputs per target (not part of `make test`).
RUNS ?= 100000
.PHONY: fuzz
fuzz: setup
	@scripts/fuzz.sh --runs $(RUNS)
