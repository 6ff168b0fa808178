# make run        - install what is missing, build, start the game
# make test       - install what is missing; build the layer libraries alone (an include of a
#                   higher layer stops here); check the format; build and run every test on
#                   the warnings-as-errors build (ci) and the sanitizer build (asan); build
#                   the fuzz targets and run each a few seconds (what .ci/run does)
# make layers-ci  - build only the layer libraries on the warnings-as-errors build (ci)
# make fuzz       - build the fuzz targets and run each for FUZZ_SECONDS (default 60)
# make test-clang - build and run the tests with clang
# make server     - install what is missing, build and run the back-end server for many
#                   players on port 8420, its data in server-data/ (ARGS adds flags)
# make loadtest   - the server's load test: LOAD_PLAYERS players for LOAD_SECONDS seconds
#                   against LOAD_SERVERS server processes over one database
# make soak       - 24 hours of idle play (5,184,000 frames) on the sanitizer build: crashes,
#                   errors and the resident memory of the first and the last hour; fails
#                   when it grew by more than 2 MB after the first hour
JOBS ?= $(shell nproc)
ARGS ?=
FUZZ_SECONDS ?= 60
FUZZ_SMOKE_SECONDS ?= 5
# The fuzz targets to run (tests/fuzz/<target>.cpp); empty: all of them.
FUZZ_TARGETS ?=
LOAD_PLAYERS ?= 500
LOAD_SECONDS ?= 30
LOAD_SERVERS ?= 1

.PHONY: deps deps-clang build build-ci layers-ci build-asan build-clang build-fuzz run test \
	format-check test-default test-ci test-asan test-clang fuzz fuzz-smoke bench soak clean server loadtest \
	loadtest-smoke postgres-check

deps:
	@bash scripts/install-deps.sh

deps-clang:
	@bash scripts/install-deps.sh clang

build: deps
	cmake --preset default >/dev/null
	cmake --build --preset default -j $(JOBS)

build-ci: deps
	cmake --preset ci >/dev/null
	cmake --build --preset ci -j $(JOBS)

# The layer libraries alone: each sees only its own folders and those below, so an include of
# a higher layer fails here with the compiler's error, before the tests build.
layers-ci: deps
	cmake --preset ci >/dev/null
	cmake --build --preset ci -j $(JOBS) --target quillmere_layers

build-asan: deps
	cmake --preset asan >/dev/null
	cmake --build --preset asan -j $(JOBS)

build-clang: deps-clang
	cmake --preset clang >/dev/null
	cmake --build --preset clang -j $(JOBS)

build-fuzz: deps-clang
	cmake --preset fuzz >/dev/null
	cmake --build --preset fuzz -j $(JOBS)

run: build
	@bash scripts/run-game.sh build/default/quillmere $(ARGS)

format-check: deps
	bash scripts/format.sh --check

test-default: build
	ctest --preset default -j $(JOBS)

test-ci: build-ci
	ctest --preset ci -j $(JOBS)

# The benchmarks' smoke run is left to the ci build: under the sanitizers it takes minutes.
test-asan: build-asan
	ctest --preset asan -j $(JOBS) -LE bench

test-clang: build-clang
	ctest --preset clang -j $(JOBS)

fuzz-smoke: build-fuzz
	bash scripts/fuzz.sh $(FUZZ_SMOKE_SECONDS) $(FUZZ_TARGETS)

fuzz: build-fuzz
	bash scripts/fuzz.sh $(FUZZ_SECONDS) $(FUZZ_TARGETS)

# One after the other: each step uses every core.
test: deps
	$(MAKE) --no-print-directory layers-ci
	$(MAKE) --no-print-directory format-check
	$(MAKE) --no-print-directory postgres-check
	$(MAKE) --no-print-directory test-ci
	$(MAKE) --no-print-directory test-asan
	$(MAKE) --no-print-directory loadtest-smoke
	$(MAKE) --no-print-directory fuzz-smoke
	$(MAKE) --no-print-directory postgres-check

# Says plainly whether the server's tests against PostgreSQL can run here.
postgres-check:
	@bash scripts/postgres-check.sh || true

server: deps
	cmake --preset default >/dev/null
	cmake --build --preset default -j $(JOBS) --target quillmere_server
	build/default/quillmere_server $(ARGS)

loadtest: deps
	cmake --preset default >/dev/null
	cmake --build --preset default -j $(JOBS) --target quillmere_server quillmere_loadtest
	bash scripts/loadtest.sh $(LOAD_PLAYERS) $(LOAD_SECONDS) build/default $(LOAD_SERVERS)

# The load test for 5 s on the warnings-as-errors build, as a smoke test.
loadtest-smoke: build-ci
	@if bash scripts/postgres-check.sh >/dev/null; then bash scripts/loadtest.sh 50 5 build/ci 1; \
	else echo "loadtest-smoke: SKIPPED, PostgreSQL cannot run here"; fi

bench: build
	build/default/quillmere_bench

soak: build-asan
	QUILLMERE_IDLE_HOURS=24 build/asan/quillmere_bench --benchmark_filter=idlePlay

clean:
	rm -rf build
