# Quick start: `make run` plays the game, `make test` builds and runs every test.
PRESET ?= release
JOBS ?= $(shell nproc)
BUILD := build/$(PRESET)

.PHONY: all deps configure build run test bench install package clean
PREFIX ?= /usr/local

all: build

deps:
	scripts/install-deps

configure: deps
	cmake --preset $(PRESET)

build: configure
	cmake --build --preset $(PRESET) -j $(JOBS)

run: build
	scripts/run-game $(BUILD)/app/zedline $(ARGS)

test: build
	ctest --preset $(PRESET) -j $(JOBS)

bench: build
	scripts/run-benchmarks $(BUILD)

# Lays the game out under PREFIX (bin/, lib/zedline/, share/zedline/content, a desktop entry).
install: build
	cmake --install $(BUILD) --prefix $(PREFIX)

# A Debian package of the same layout, in the build folder.
package: build
	cd $(BUILD) && cpack

clean:
	rm -rf build
