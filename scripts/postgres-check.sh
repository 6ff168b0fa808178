#!/usr/bin/env bash
# Says whether PostgreSQL's programs are here for the server's tests, which make a private
# cluster of their own; exits 1 when they are not (those tests are then skipped, each
# saying so).
bin=$(pg_config --bindir 2>/dev/null || true)
if [ -z "$bin" ] || [ ! -x "$bin/initdb" ]; then
  bin=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -1)
fi
if [ -n "$bin" ] && [ -x "$bin/initdb" ] && [ -x "$bin/pg_ctl" ]; then
  echo "postgres-check: PostgreSQL found in $bin: the server tests run against a private cluster"
  exit 0
fi
echo "postgres-check: PostgreSQL CANNOT be installed or found here (no initdb): the server tests" \
  "against PostgreSQL and the load test are SKIPPED (apt-get install postgresql)"
exit 1
