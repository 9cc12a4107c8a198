# The two commands of the README: `make play` and `make test`.
BUILD ?= build/release
JOBS ?= $(shell nproc)

.PHONY: play test build deps bench clean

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

clean:
	rm -rf build
