# The two commands of the README: `make play` and `make test`.
BUILD ?= build/release
JOBS ?= $(shell nproc)
# `make fuzz`: seconds each fuzz target runs (FUZZ_SECONDS=600 make fuzz for a longer round).
FUZZ_SECONDS ?= 60

.PHONY: play test build deps bench fuzz soak package clean

deps:
	@./scripts/install-deps

build: deps
	@cmake --preset release >/dev/null
	@cmake --build --preset release -j $(JOBS)

play: build
	@./scripts/play

test: deps
	@./scripts/test

bench: build
	@./scripts/bench

# Games back to back under the sanitizers, memory sampled (SOAK_MINUTES=120 make soak).
SOAK_MINUTES ?= 3
soak: deps
	@SOAK_MINUTES=$(SOAK_MINUTES) JOBS=$(JOBS) ./scripts/soak

# The Debian package, $(BUILD)/quillmoor_<version>_<arch>.deb (see the README's Installing).
package: build
	@cd $(BUILD) && cpack -G DEB

# Builds the libFuzzer targets with clang (installing it if missing) and runs each one.
fuzz:
	@FUZZ_SECONDS=$(FUZZ_SECONDS) JOBS=$(JOBS) ./scripts/fuzz

clean:
	rm -rf build
