# make run, make test and make firmware are all that a newcomer needs; README.md tells the rest.

PYTHON = PYTHONPATH=tools /usr/bin/python3 -B
JOBS ?= $(shell nproc)
# An emulated machine keeps a core busy and the screen reading takes another at times: with one machine to a core,
# a loaded host slows them all past the tests' patience.
MACHINES ?= $(shell echo $$(( ($(JOBS) + 1) / 2 )))
STATE ?= build/vm

# Ninja configures again by itself when it has to.
build = { test -f build/$1/build.ninja || cmake --preset $1; } && cmake --build --preset $1

.PHONY: run firmware test lint format native-test system-test screenshots bench fuzz test-setup clean
.NOTPARALLEL:

run: firmware
	mkdir -p $(STATE)
	$(PYTHON) -m builders.drive $(STATE)/usb.img build/firmware/demo.CAP
	tools/vm --state $(STATE) --usb $(STATE)/usb.img

# The system tests' probes too, so that a test never starts one that is older than the driver.
firmware:
	@tools/setup
	$(call build,firmware)

test: native-test lint system-test

native-test: test-setup
	$(call build,native)
	ctest --preset native --parallel $(JOBS)

system-test: test-setup
	$(call build,firmware)
	$(PYTHON) -m pytest tests/system -n $(MACHINES)

# The pictures of README.md and docs/, taken in QEMU by tests/system/screenshots.py.
screenshots: test-setup
	$(call build,firmware)
	$(PYTHON) -m pytest tests/system/screenshots.py -n $(MACHINES)

# The figures of tests/bench/bench.py, timed in QEMU; not a test, so not part of `make test`.
bench: firmware
	PYTHONPATH=tools:tests/system /usr/bin/python3 -B tests/bench/bench.py $(FIGURES)

# Ten minutes for each parser of outside bytes; FUZZ_SECONDS=60 for a quick look, or name targets in FUZZ_TARGETS.
fuzz: test-setup
	$(call build,fuzz)
	tools/fuzz $(FUZZ_TARGETS)

lint: test-setup
	$(call build,native) --target generated_headers
	tools/lint

format:
	tools/lint --format

test-setup:
	@tools/setup --test

clean:
	rm -rf build
