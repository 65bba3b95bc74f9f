# Set-up and build entry points. `make run` and `make test` work on a fresh Debian machine.
PACKAGES := cmake ninja-build g++ pkg-config libsdl2-dev libsdl2-ttf-dev libbullet-dev \
  nlohmann-json3-dev libglm-dev libgles-dev libegl-dev libcurl4-openssl-dev libspdlog-dev libcli11-dev \
  libstb-dev libpng-dev libjpeg62-turbo-dev python3 libgtest-dev libgmock-dev libbenchmark-dev libcpp-httplib-dev libssl-dev fonts-dejavu-core libgl1-mesa-dri espeak-ng \
  xvfb xauth \
  python3-fonttools python3-pil sox brotli
# (The last four make the page's packed files, icons and precompressed copies: web/CMakeLists.txt.)
# The leaderboard's server (server/): SQLite, PostgreSQL's client library, and PostgreSQL for its tests.
PACKAGES += libsqlite3-dev libpq-dev postgresql

# Only `make fuzz` needs these.
FUZZ_PACKAGES := clang libclang-rt-14-dev

BUILD      ?= build
ASAN_BUILD ?= build-asan
JOBS       ?= $(shell nproc)
WERROR     := $(if $(CI),ON,OFF)
# Sources compiled a few at a time in one unit: a build from nothing takes about half the processor time
# (CMakeLists.txt says what that asks of the sources). UNITY=OFF compiles each source alone.
UNITY      ?= ON
ARGS       ?=
PREFIX     ?= /usr/local
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 600
FUZZERS    := input_script settings remote_config ad_creative ad_image game_record
FUZZ_TMP   ?= $(if $(wildcard /dev/shm),/dev/shm,/tmp)

.PHONY: deps fuzz-deps build server run-server run test test-asan bench install fuzz clean web web-prepare web-test web-contract

# The browser build (web/README.md): its libraries are built once into WEB_DEPS and kept there, outside
# the game's build folders and untouched by `make clean`. It runs at the lowest priority on few jobs so it
# can share a machine.
WEB_BUILD ?= build-web
WEB_DEPS  ?= $(WEB_BUILD)/deps
WEB_JOBS  ?= 3
WEB_NICE  ?= nice -n 19
# Emscripten's tools: acorn from Debian's node packages, and Debian's python3 (web/build-deps.sh says why).
WEB_ENV   := NODE_PATH=/usr/share/nodejs EMSDK_PYTHON=$${EMSDK_PYTHON:-/usr/bin/python3}

# Installs the packages named in $(1) that are missing (as root), or prints the apt-get line.
install-missing = missing=$$(for p in $(1); do dpkg-query -W -f='$${Status}\n' $$p 2>/dev/null | grep -q 'install ok installed' || echo $$p; done); \
	if [ -z "$$missing" ]; then echo "deps: all packages present"; exit 0; fi; \
	if [ "$$(id -u)" = 0 ]; then \
	  apt-get update && DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends $$missing; \
	else \
	  echo "Missing packages. Install them with:"; echo "  sudo apt-get install $$missing"; exit 1; \
	fi

deps:
	@$(call install-missing,$(PACKAGES))

$(BUILD)/build.ninja:
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release -DDUNK_WERROR=$(WERROR) -DCMAKE_UNITY_BUILD=$(UNITY)

build: deps $(BUILD)/build.ninja
	cmake --build $(BUILD) -j $(JOBS)

run: build
	./$(BUILD)/dunkstorm $(ARGS)

# The leaderboard's server (server/README.md): `make run-server` serves on 127.0.0.1:8770 with its SQLite
# database in BOARD_DATA; BOARD_ARGS are handed to it (--listen, --db postgresql://...).
BOARD_DATA ?= board-data
BOARD_ARGS ?=
server: deps $(BUILD)/build.ninja
	cmake --build $(BUILD) -j $(JOBS) --target dunkstorm-board

run-server: server
	@mkdir -p $(BOARD_DATA)
	./$(BUILD)/dunkstorm-board --db sqlite:$(BOARD_DATA)/board.db $(BOARD_ARGS)

# The desktop suite, the sanitizer build's suite, then the browser test and the backend contract in the
# page. The page (and its libraries, the first time) builds meanwhile in the background at the lowest
# priority, on the processor time the desktop steps leave over (test waits, links, one-file steps); its log
# is $(WEB_BUILD)/make-web.log.
test: build
	@mkdir -p $(WEB_BUILD)
	@{ $(MAKE) --no-print-directory web-prepare WEB_JOBS=$(JOBS) >$(WEB_BUILD)/make-web.log 2>&1; \
	   echo $$? >$(WEB_BUILD)/make-web.rc; } & \
	status=0; \
	(cd $(BUILD) && ctest --output-on-failure -j $(JOBS)) || status=1; \
	$(MAKE) --no-print-directory test-asan || status=1; \
	wait; \
	if [ "$$(cat $(WEB_BUILD)/make-web.rc)" != 0 ]; then \
	  tail -n 60 $(WEB_BUILD)/make-web.log; echo "test: the page did not build (log: $(WEB_BUILD)/make-web.log)"; \
	  status=1; \
	else \
	  web/tools/browser-test.sh $(WEB_BUILD) || status=1; \
	  web/contract/run.sh $(WEB_BUILD) || status=1; \
	fi; \
	exit $$status

$(ASAN_BUILD)/build.ninja:
	cmake -S . -B $(ASAN_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DDUNK_SANITIZE=ON -DDUNK_WERROR=$(WERROR) -DCMAKE_UNITY_BUILD=$(UNITY)

test-asan: deps $(ASAN_BUILD)/build.ninja
	cmake --build $(ASAN_BUILD) -j $(JOBS) --target dunkstorm dunkstorm_tests
	cd $(ASAN_BUILD) && ASAN_OPTIONS=detect_leaks=0 ctest --output-on-failure -j $(JOBS) -LE 'slow|shapes'

# The frame table (bench/frame-table.py): this build's figures, and beside them another build's where
# BENCH_BEFORE names its folder (BENCH_BEFORE_WEB its page). The page's row needs `make web` and the
# browser test's tools (web/tools/browser-test.sh --prepare). The Google benchmarks: ./$(BUILD)/dunkstorm_bench.
BENCH_BEFORE ?=
BENCH_BEFORE_WEB ?=
bench: build
	cmake --build $(BUILD) -j $(JOBS) --target dunkstorm_bench dunkstorm_bare_window
	python3 bench/frame-table.py --build $(BUILD) --web $(WEB_BUILD) \
	  $(if $(BENCH_BEFORE),--before $(BENCH_BEFORE)) $(if $(BENCH_BEFORE_WEB),--before-web $(BENCH_BEFORE_WEB))

web: deps
	$(WEB_NICE) env JOBS=$(WEB_JOBS) web/build-deps.sh $(WEB_DEPS)
	$(WEB_ENV) $(WEB_NICE) emcmake cmake -S web -B $(WEB_BUILD)/game -G Ninja \
	  -DCMAKE_BUILD_TYPE=Release -DCMAKE_UNITY_BUILD=$(UNITY) -DDUNK_WEB_DEPS=$(abspath $(WEB_DEPS)) \
	  -DDUNK_WEB_OUTPUT=$(abspath $(WEB_BUILD))
	$(WEB_ENV) $(WEB_NICE) cmake --build $(WEB_BUILD)/game -j $(WEB_JOBS)

# The page and what its browser test needs (puppeteer-core), without running the test.
web-prepare: web
	web/tools/browser-test.sh --prepare $(WEB_BUILD)

# The game, its voice lines, a menu entry and an icon under $(PREFIX) (DESTDIR is honoured for packaging).
install: build
	cmake --install $(BUILD) --prefix $(PREFIX)

# Each fuzz target for FUZZ_SECONDS (clang libFuzzer, with the address and undefined-behaviour sanitizers).
# The corpus grows in $(FUZZ_BUILD)/corpus from the seeds in fuzz/corpus; a finding stops with its input
# saved in $(FUZZ_BUILD)/findings/ and a non-zero exit. The settings target writes real files: in memory
# (/dev/shm) where there is one, so its saves' fsyncs cost nothing.
fuzz-deps: deps
	@$(call install-missing,$(FUZZ_PACKAGES))

$(FUZZ_BUILD)/build.ninja:
	CC=clang CXX=clang++ cmake -S . -B $(FUZZ_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DDUNK_SANITIZE=ON -DDUNK_FUZZ=ON -DDUNK_TESTS=OFF -DCMAKE_UNITY_BUILD=$(UNITY)

fuzz: fuzz-deps $(FUZZ_BUILD)/build.ninja
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target dunk_fuzzers
	@mkdir -p $(FUZZ_BUILD)/findings
	@$(MAKE) --no-print-directory -j $(JOBS) --output-sync=target $(addprefix fuzz-run-,$(FUZZERS))

# One fuzz target; `make fuzz` runs JOBS of them at a time (a libFuzzer run keeps one core busy).
fuzz-run-%:
	@mkdir -p $(FUZZ_BUILD)/corpus/$*
	@echo "fuzz: $* for $(FUZZ_SECONDS) s"
	@TMPDIR=$(FUZZ_TMP) ASAN_OPTIONS=detect_leaks=0 ./$(FUZZ_BUILD)/fuzz/fuzz_$* -max_total_time=$(FUZZ_SECONDS) -max_len=8192 \
	  -timeout=10 -rss_limit_mb=2048 -dict=fuzz/json.dict -print_final_stats=1 \
	  -artifact_prefix=$(FUZZ_BUILD)/findings/$*- $(FUZZ_BUILD)/corpus/$* fuzz/corpus/$* \
	  2>$(FUZZ_BUILD)/fuzz-$*.log || { tail -40 $(FUZZ_BUILD)/fuzz-$*.log; exit 1; }
	@grep -E '^stat::(number_of_executed_units|peak_rss_mb)' $(FUZZ_BUILD)/fuzz-$*.log

# Plays the page in headless Chromium by touch (web/tools/browser-test.sh); `make test` runs it too.
web-test: web
	web/tools/browser-test.sh $(WEB_BUILD)

# The platform backend's contract checks against the browser's backend: node, then headless Chromium where
# web-test has installed puppeteer-core (web/contract/run.sh).
web-contract: web
	web/contract/run.sh $(WEB_BUILD)

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(FUZZ_BUILD)
