# What ./run, ./test and tools/lint share. Progress goes to stderr, which leaves stdout to the game.
# shellcheck shell=bash

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

fail() {
    echo "$*" >&2
    exit 1
}

is_debian_12() {
    grep -qsx 'ID=debian' /etc/os-release && grep -qsx 'VERSION_ID="12"' /etc/os-release
}

is_installed() {
    [[ $(dpkg-query --show --showformat='${db:Status-Status}\n' "$1" 2>/dev/null) =~ (^|$'\n')installed ]]
}

apt_get() {
    local sudo=()
    if ((EUID != 0)); then
        command -v sudo >/dev/null || fail "There is no sudo here. Install them as root, then try again."
        sudo=(sudo)
    fi
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get "$@" >&2
}

install_missing() {
    local package missing=()
    for package in "$@"; do
        is_installed "$package" || missing+=("$package")
    done
    ((${#missing[@]} > 0)) || return 0
    echo "Installing: ${missing[*]}" >&2
    # One unreachable source fails the update, though the packages may well come from another.
    apt_get update -qq || true
    apt_get install -y -qq --no-install-recommends "${missing[@]}"
}

# need_packages PURPOSE: installs the unmarked packages of the list, and those marked so. On another system it can
# only look for the programs; a missing library is then CMake's to report.
need_packages() {
    local packages program
    mapfile -t packages < <(awk -v mark="$1" '/^[a-z]/ && ($2 == "" || $2 == mark) { print $1 }' \
        "$root/tools/packages.txt")
    if is_debian_12; then
        install_missing "${packages[@]}"
        return
    fi
    echo "This is not Debian 12, so nothing is installed. Needed, by their Debian names: ${packages[*]}" >&2
    for program in clang++-19 cmake ninja pkg-config; do
        command -v "$program" >/dev/null || fail "$program is missing."
    done
}

# configure PRESET: only the first time; after that Ninja knows when to.
configure() {
    [[ -f $root/build/$1/build.ninja ]] || cmake -S "$root" --preset "$1" >&2
}

# build PRESET [TARGET]
build() {
    configure "$1"
    cmake --build "$root/build/$1" --target "${2:-all}" >&2
}
