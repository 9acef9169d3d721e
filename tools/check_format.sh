#!/usr/bin/env bash
# Fails if any source differs from what clang-format makes of it.
set -euo pipefail
cd "$(dirname "$0")/.."
find src tests bench tools -name '*.[ch]pp' -print0 | xargs -0 -n 40 -P "$(nproc)" clang-format --dry-run --Werror
