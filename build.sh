#!/usr/bin/env bash
# One entry point for a fresh Debian 12 machine:
#   ./build.sh run    install what is missing, build, create the demo data, start the application
#   ./build.sh test   install what is missing, build, run every test headless
set -euo pipefail
cd "$(dirname "$0")"

PACKAGES=(
  cmake ninja-build g++ pkg-config
  qt6-base-dev qt6-base-dev-tools libqt6sql6-sqlite libqt6sql6-odbc
  unixodbc unixodbc-dev tdsodbc libsqliteodbc libsqlite3-dev
  libzip-dev libpugixml-dev libshp-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-wine fonts-liberation2
  python3-docx
  poppler-utils python3-dbfread
  libreoffice-writer-nogui
  unrtf
  qt6-translations-l10n
)

install_missing() {
  local missing=()
  for p in "${PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
}

BUILD_DIR=${BUILD_DIR:-build}

build() {
  local launcher=()
  command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${launcher[@]}" >/dev/null
  cmake --build "$BUILD_DIR" -j "$(nproc)"
}

case "${1:-run}" in
  run)
    install_missing
    build
    DATA_DIR=${PR_DATA_DIR:-$HOME/.local/share/progrozpocet/demo}
    APP="$PWD/$BUILD_DIR/src/app/progrozpocet"
    # The demo's database lives in "$DATA_DIR/databaza", a folder no file dialog starts in.
    "$BUILD_DIR/tools/demodata/pr_demodata" --if-absent --dir "$DATA_DIR"
    export PR_INSTALL_FILE="$DATA_DIR/instalacia.ini"
    # The application looks for PR.ini in the current folder first.
    cd "$DATA_DIR"
    exec "$APP" "${@:2}"
    ;;
  test)
    install_missing
    build
    QT_QPA_PLATFORM=offscreen ctest --test-dir "$BUILD_DIR" --output-on-failure -j "$(nproc)"
    ;;
  *)
    echo "usage: $0 run|test" >&2
    exit 2
    ;;
esac
