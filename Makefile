# The two commands of the README: `make run` and `make test`. Both install what is missing first.
SHELL := /bin/bash
BUILD_TYPE ?= Release
DESKTOP_BUILD := build/desktop
WEB_DIST := $(CURDIR)/web/dist
# Passed to `cmake --build`: say `-j 4` on a shared machine, or `-- -t commands` to list what it runs.
CMAKE_BUILD_ARGS ?=
# The window tests need a display; without one they get a virtual one and their own session bus.
HEADLESS_WRAP := $(if $(DISPLAY),,dbus-run-session -- xvfb-run -a -s "-screen 0 1920x1080x24")

.PHONY: run dev test setup build build-web build-desktop clean

# Builds what it starts (quietly, the full log in a file), then the backend and the window.
run:
	@WEB_DIST="$(WEB_DIST)" ./scripts/run.sh

# The backend, the web app's development server and a window that shows it: web changes show at once.
dev:
	@CMAKE_BUILD_ARGS="$(CMAKE_BUILD_ARGS)" ./scripts/dev.sh

test: build
	GDK_BACKEND=x11 WEBKIT_DISABLE_DMABUF_RENDERER=1 $(HEADLESS_WRAP) ./scripts/test-all.sh

setup:
	./scripts/setup.sh

# Everything: the web app, the program, and the test programs and benchmarks of the desktop tree.
build: build-desktop
	cmake --build $(DESKTOP_BUILD) $(CMAKE_BUILD_ARGS)

build-web: $(WEB_DIST)/index.html

# Built again only when a file it is made from changed (the lock file stands for the packages).
WEB_SOURCES := $(shell find web packages -name node_modules -prune -o -name dist -prune -o -type f -print) package-lock.json
$(WEB_DIST)/index.html: $(WEB_SOURCES) | setup
	npm run -w web build -- --outDir $(WEB_DIST)

# The program alone, with the web app embedded: what `make run` starts.
build-desktop: build-web
	cmake -S desktop -B $(DESKTOP_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) -DTARMELO_WEB_DIST=$(WEB_DIST) $(CMAKE_ARGS)
	cmake --build $(DESKTOP_BUILD) --target tarmelo $(CMAKE_BUILD_ARGS)

clean:
	rm -rf build web/dist
