# One command each: install what is missing, configure, build, then run / test.
JOBS ?= $(shell nproc)
XVFB := xvfb-run -a -s "-screen 0 1600x1200x24"

.PHONY: all deps run test asan bench fuzz build clean format package

all: build

deps:
	./scripts/install-deps.sh

build/%/build.ninja: CMakeLists.txt CMakePresets.json
	cmake --preset $*

build: deps build/debug/build.ninja
	cmake --build --preset debug -j $(JOBS)

run: build
	./build/debug/src/ui/plandor

test: build
	$(XVFB) ctest --preset debug -j $(JOBS)

asan: deps build/asan/build.ninja
	cmake --build --preset asan -j $(JOBS)
	$(XVFB) ctest --preset asan -j $(JOBS)

bench: deps build/release/build.ninja
	cmake --build --preset release -j $(JOBS)
	@for b in build/release/bench/*_bench; do echo "== $$b"; $$b --benchmark_min_time=0.2 || exit 1; done

# The Debian package from the release build: build/release/plandor_<version>_<arch>.deb.
package: deps build/release/build.ninja
	cmake --build --preset release -j $(JOBS) --target package

# FUZZ_SECONDS per target (default 60); the corpus grows in fuzz/corpus/<name>/.
FUZZ_SECONDS ?= 60
fuzz: deps build/fuzz/build.ninja
	cmake --build --preset fuzz -j $(JOBS)
	@for f in build/fuzz/fuzz/fuzz_*; do n=$${f##*/fuzz_}; mkdir -p fuzz/corpus/$$n; \
	  echo "== $$n"; $$f -max_total_time=$(FUZZ_SECONDS) -max_len=4096 fuzz/corpus/$$n || exit 1; done

format:
	clang-format -i $$(git ls-files '*.cpp' '*.h')

clean:
	rm -rf build
