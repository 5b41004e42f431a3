# Thin wrapper over CMake. `make run` and `make test` install what is missing first.
MAKEFLAGS   += --no-print-directory
BUILD       ?= build
BENCH_BUILD ?= build-bench
FUZZ_BUILD  ?= build-fuzz
SANITIZE_BUILD ?= build-sanitize
JOBS        ?= $(shell nproc 2>/dev/null || echo 2)
FUZZ_SECONDS ?= 60
# `make install` puts the program, its icons, menu entry and metadata under this prefix; DESTDIR
# (given to make) stages the whole tree elsewhere, as packagers do.
CMAKE_INSTALL_PREFIX ?= /usr/local

.PHONY: all deps configure build run test format-check sanitize install bench fuzz clean

all: build

deps:
	@scripts/install-deps

configure: deps
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release -DSTRIDEMARK_BENCH=OFF \
	    -DCMAKE_INSTALL_PREFIX=$(CMAKE_INSTALL_PREFIX)

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

run: build
	@scripts/run-stridemark $(BUILD)/src/shell/stridemark

test: build
	@ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)
	@$(MAKE) format-check
	@$(MAKE) sanitize

# Every C++ source as clang-format lays it out; `scripts/format-check --fix` lays out the rest.
format-check: deps
	@scripts/format-check

# The whole suite once more, built with AddressSanitizer and UndefinedBehaviorSanitizer in a
# folder of its own; any report fails the test that made it. -O1 keeps the build short.
sanitize: deps
	@cmake -S . -B $(SANITIZE_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	    "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O1 -g1 -DNDEBUG" -DSTRIDEMARK_BENCH=OFF \
	    -DSTRIDEMARK_SANITIZE=address,undefined
	@cmake --build $(SANITIZE_BUILD) -j $(JOBS)
	@ctest --test-dir $(SANITIZE_BUILD) --output-on-failure -j $(JOBS)

install: build
	@DESTDIR="$(DESTDIR)" cmake --install $(BUILD) --prefix $(CMAKE_INSTALL_PREFIX)

# The bench's own packages and the 24-hour run it reads are made here only.
bench:
	@scripts/install-deps --bench
	@cmake -S . -B $(BENCH_BUILD) -DCMAKE_BUILD_TYPE=Release -DSTRIDEMARK_BENCH=ON
	@cmake --build $(BENCH_BUILD) -j $(JOBS)
	@scripts/make-bench-watch-files $(BENCH_BUILD)/watch
	@for b in $(BENCH_BUILD)/bench/bench_*; do \
	    [ -f "$$b" ] && [ -x "$$b" ] || continue; echo "== $$(basename $$b)"; \
	    QT_QPA_PLATFORM=offscreen "$$b" --benchmark_counters_tabular=true || exit 1; \
	done

fuzz: deps
	@cmake -S . -B $(FUZZ_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSTRIDEMARK_FUZZ=ON \
	    -DCMAKE_CXX_COMPILER=clang++
	@cmake --build $(FUZZ_BUILD) -j $(JOBS)
	@for f in $(FUZZ_BUILD)/fuzz/fuzz_*; do \
	    [ -f "$$f" ] && [ -x "$$f" ] || continue; name=$$(basename $$f); echo "== $$name ($(FUZZ_SECONDS) s)"; \
	    mkdir -p $(FUZZ_BUILD)/corpus/$$name; \
	    "$$f" -max_total_time=$(FUZZ_SECONDS) -timeout=10 -rss_limit_mb=2048 \
	        $(FUZZ_BUILD)/corpus/$$name fuzz/seeds/$$name || exit 1; \
	done

clean:
	@rm -rf $(BUILD) $(BENCH_BUILD) $(FUZZ_BUILD) $(SANITIZE_BUILD)
