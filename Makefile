# Front door: `make test` and `make play` set everything up on a fresh Debian machine.
PRESET ?= release
JOBS ?= $(shell nproc)

.PHONY: all setup configure build test play bench format format-check clean

all: build

setup:
	@scripts/setup.sh

configure: setup
	@cmake --preset $(PRESET) > /dev/null

build: configure
	@cmake --build --preset $(PRESET) -j $(JOBS)

test: build
	@ctest --preset $(PRESET) -j $(JOBS)

play: build
	@build/$(PRESET)/emberfeast $(ARGS)

bench: build
	@scripts/bench.sh $(PRESET)

format:
	@git ls-files '*.cpp' '*.h' | xargs clang-format -i

format-check:
	@git ls-files '*.cpp' '*.h' | xargs clang-format --dry-run --Werror

clean:
	@rm -rf build
