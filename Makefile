# Set-up and build entry points. `make run` and `make test` work on a fresh Debian machine.
PACKAGES := cmake ninja-build g++ pkg-config libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev libbullet-dev \
  nlohmann-json3-dev libglm-dev libgles-dev libegl-dev libcurl4-openssl-dev libspdlog-dev libcli11-dev \
  libstb-dev libgtest-dev libgmock-dev libbenchmark-dev libcpp-httplib-dev fonts-dejavu-core libgl1-mesa-dri espeak-ng \
  xvfb xauth

BUILD      ?= build
ASAN_BUILD ?= build-asan
JOBS       ?= $(shell nproc)
WERROR     := $(if $(CI),ON,OFF)
ARGS       ?=
PREFIX     ?= /usr/local

.PHONY: deps build run test test-asan bench install clean web

# The browser build (web/README.md): its libraries are built once into WEB_DEPS and kept there, outside
# the game's build folders and untouched by `make clean`. It runs at the lowest priority on few jobs so it
# can share a machine.
WEB_BUILD ?= build-web
WEB_DEPS  ?= $(WEB_BUILD)/deps
WEB_JOBS  ?= 3
WEB_NICE  ?= nice -n 19

deps:
	@missing=$$(for p in $(PACKAGES); do dpkg-query -W -f='$${Status}\n' $$p 2>/dev/null | grep -q 'install ok installed' || echo $$p; done); \
	if [ -z "$$missing" ]; then echo "deps: all packages present"; exit 0; fi; \
	if [ "$$(id -u)" = 0 ]; then \
	  apt-get update && DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends $$missing; \
	else \
	  echo "Missing packages. Install them with:"; echo "  sudo apt-get install $$missing"; exit 1; \
	fi

$(BUILD)/build.ninja:
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release -DDUNK_WERROR=$(WERROR)

build: deps $(BUILD)/build.ninja
	cmake --build $(BUILD) -j $(JOBS)

run: build
	./$(BUILD)/dunkstorm $(ARGS)

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)
	$(MAKE) test-asan

$(ASAN_BUILD)/build.ninja:
	cmake -S . -B $(ASAN_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DDUNK_SANITIZE=ON -DDUNK_WERROR=$(WERROR)

test-asan: deps $(ASAN_BUILD)/build.ninja
	cmake --build $(ASAN_BUILD) -j $(JOBS) --target dunkstorm dunkstorm_tests
	cd $(ASAN_BUILD) && ASAN_OPTIONS=detect_leaks=0 ctest --output-on-failure -j $(JOBS) -LE slow

bench: build
	./$(BUILD)/dunkstorm_bench

web: deps
	$(WEB_NICE) env JOBS=$(WEB_JOBS) web/build-deps.sh $(WEB_DEPS)
	NODE_PATH=/usr/share/nodejs $(WEB_NICE) emcmake cmake -S web -B $(WEB_BUILD)/game -G Ninja \
	  -DCMAKE_BUILD_TYPE=Release -DDUNK_WEB_DEPS=$(abspath $(WEB_DEPS)) \
	  -DDUNK_WEB_OUTPUT=$(abspath $(WEB_BUILD))
	NODE_PATH=/usr/share/nodejs $(WEB_NICE) cmake --build $(WEB_BUILD)/game -j $(WEB_JOBS)

# The game, its voice lines, a menu entry and an icon under $(PREFIX) (DESTDIR is honoured for packaging).
install: build
	cmake --install $(BUILD) --prefix $(PREFIX)

clean:
	rm -rf $(BUILD) $(ASAN_BUILD)
