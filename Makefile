# Set-up, build, run and test. `make run` and `make test` install what they need first.
# Two build folders: $(BUILD) holds the suites (`make build`, `make test`, CI), its libraries compiled without
# optimisation for the sake of build time; $(RELEASE_BUILD) holds what a user runs and what the benches time, at the
# program's release flags (QC_RELEASE, CMakeLists.txt): `make run` builds only the program there, `make bench` the benches.
BUILD ?= build
RELEASE_BUILD ?= build-release
QC_HOME ?= $(CURDIR)/home
JOBS ?= $(shell nproc)
# A machine of fewer than four cores (CI's smallest) builds and checks the suites without the benches, whose build and
# one-at-a-time fixtures on both databases were a third of its run (`make bench` builds and runs them), and runs twice
# as many test programs as it has cores: a suite spends half its time waiting on its servers, child programs and time
# limits, which another suite's work fills.
SMALL_MACHINE := $(shell [ "$$(nproc)" -lt 4 ] && echo yes)
# WERROR=ON (CI, .ci/run) configures a new build folder with the warnings of our own code as errors (QC_WERROR).
CONFIGURE_FLAGS ?= $(if $(SMALL_MACHINE),-DQC_BENCH_CHECK=OFF) $(if $(WERROR),-DQC_WERROR=$(WERROR))
TEST_JOBS ?= $(if $(SMALL_MACHINE),$(shell echo $$(( $(JOBS) * 2 ))),$(JOBS))

DEB_PACKAGES = g++ lld cmake ninja-build ccache pkg-config qt6-base-dev libgl-dev \
	libqt6sql6-sqlite libqt6sql6-psql libqt6sql6-ibase libqt6sql6-mysql libqt6sql6-odbc odbcinst unixodbc tdsodbc odbc-postgresql \
	pxlib-dev mdbtools-dev mdbtools libxlsxwriter-dev libzip-dev libfreexl-dev libcurl4-openssl-dev libfontconfig-dev fonts-nanum \
	libgtest-dev libgmock-dev googletest libbenchmark-dev postgresql postgresql-client libpq-dev \
	xvfb xauth libxcb-damage0-dev poppler-utils clang-format python3-pyftpdlib qt6-translations-l10n fonts-dejavu-core

.PHONY: deps configure build run test bench format clean

deps:
	@missing=$$(dpkg-query -W -f='$${db:Status-Abbrev} $${Package}\n' $(DEB_PACKAGES) 2>/dev/null | awk '$$1 == "ii" {print $$2}' | sort > /tmp/qc-present.txt; \
		for p in $(DEB_PACKAGES); do grep -qx "$$p" /tmp/qc-present.txt || echo $$p; done); \
	if [ -n "$$missing" ]; then \
		echo "installing:" $$missing; \
		SUDO=$$( [ "$$(id -u)" = 0 ] || echo sudo ); \
		$$SUDO apt-get update -qq && DEBIAN_FRONTEND=noninteractive $$SUDO apt-get install -y -qq $$missing; \
	fi

$(BUILD)/build.ninja:
	cmake -S . -B $(BUILD) -G Ninja $(CONFIGURE_FLAGS)

$(RELEASE_BUILD)/build.ninja:
	cmake -S . -B $(RELEASE_BUILD) -G Ninja -DQC_RELEASE=ON

configure: deps $(BUILD)/build.ninja

build: configure
	cmake --build $(BUILD) -j $(JOBS)

run: deps $(RELEASE_BUILD)/build.ninja
	cmake --build $(RELEASE_BUILD) --target program -j $(JOBS)
	mkdir -p "$(QC_HOME)"
	QC_HOME="$(QC_HOME)" $(RELEASE_BUILD)/bin/qcclient KMR4918

test: build
	ctest --test-dir $(BUILD) --output-on-failure -j $(TEST_JOBS)

# The benches' figures come from the release folder, where the benches are compiled with the program's release flags;
# $(BUILD) keeps them at -O0 for the suites' small-scale check. `make bench QUICK=1`: a year's fixtures in place of ten
# years' (bench/measure.py --quick), the same goals and verdicts, its figures in $(RELEASE_BUILD)/figures-quick.md.
bench: deps $(RELEASE_BUILD)/build.ninja
	cmake --build $(RELEASE_BUILD) --target benches -j $(JOBS)
	python3 bench/measure.py $(RELEASE_BUILD) $(if $(QUICK),--quick)

# Every C++ source rewritten to the repository's .clang-format (the suites' test format_check holds it).
format: deps
	cmake -DSOURCE=$(CURDIR) -DMODE=fix -P cmake/Format.cmake

clean:
	rm -rf $(BUILD) $(RELEASE_BUILD)
