# make run  - install what is missing, build, start the game
# make test - install what is missing, build (default and asan), run every test
JOBS ?= $(shell nproc)
ARGS ?=

.PHONY: deps build build-asan run test test-default test-asan bench clean

deps:
	@bash scripts/install-deps.sh

build: deps
	cmake --preset default >/dev/null
	cmake --build --preset default -j $(JOBS)

build-asan: deps
	cmake --preset asan >/dev/null
	cmake --build --preset asan -j $(JOBS)

run: build
	@bash scripts/run-game.sh build/default/quillmere $(ARGS)

test-default: build
	ctest --preset default -j $(JOBS)

test-asan: build-asan
	ctest --preset asan -j $(JOBS)

test: test-default test-asan

bench: build
	build/default/quillmere_bench

clean:
	rm -rf build
