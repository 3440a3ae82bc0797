#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: once in a normal
# build, then once more built with clang under AddressSanitizer and
# UndefinedBehaviorSanitizer, with the fuzzers given a short run.
set -euo pipefail
cd "$(dirname "$0")/.."

tools/setup-debian.sh

# Formatting is part of the build's strictness: a file clang-format would
# change fails the run before anything compiles.
git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format --dry-run --Werror

cmake -S . -B build -G Ninja -DTESSIORA_WERROR=ON
cmake --build build
ctest --test-dir build --output-on-failure

CC=clang CXX=clang++ cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug \
    -DTESSIORA_SANITIZE=ON -DTESSIORA_FUZZ=ON -DTESSIORA_BENCH=OFF -DTESSIORA_WERROR=ON
cmake --build build-sanitize
ctest --test-dir build-sanitize --output-on-failure
