# Sourced by tools/test-postgres.sh and tools/loadtest.sh: a throwaway PostgreSQL cluster in a
# temporary folder, password login only, removed (server stopped first) when the script exits.
#
#     throwaway_cluster PREFIX FAILURE_STATUS
#
# Sets PGBIN, WORK (the folder), RUNAS (the command prefix that runs as the server's user),
# SERVER_USER, ADMIN, PASSWORD and PORT (free on 127.0.0.1), and runs initdb into $WORK/data; the
# caller starts the server with its own options. As root the server runs as the user postgres (or
# nobody), since PostgreSQL refuses to run as root.
throwaway_cluster() {
  local prefix="$1" failure="$2"
  PGBIN="$(ls -d /usr/lib/postgresql/*/bin | sort -V | tail -n 1)"
  WORK="$(mktemp -d "/tmp/$prefix.XXXXXX")"
  RUNAS=()
  if [ "$(id -u)" -eq 0 ]; then
    SERVER_USER=postgres
    id "$SERVER_USER" >/dev/null 2>&1 || SERVER_USER=nobody
    chown "$SERVER_USER" "$WORK"
    RUNAS=(runuser -u "$SERVER_USER" --)
  fi
  chmod 700 "$WORK"
  trap stop_server EXIT
  trap 'exit 130' INT TERM

  PASSWORD="$(head -c 24 /dev/urandom | base64 | tr -dc 'A-Za-z0-9')"
  PORT="$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')"
  ADMIN=mivo_test
  ( umask 077; printf '%s\n' "$PASSWORD" >"$WORK/password" )
  [ "${#RUNAS[@]}" -eq 0 ] || chown "$SERVER_USER" "$WORK/password"
  # A C.UTF-8 database: the schema brings the German ordering through its ICU collation.
  "${RUNAS[@]}" "$PGBIN/initdb" -D "$WORK/data" -U "$ADMIN" --pwfile="$WORK/password" --auth=scram-sha-256 \
    -E UTF8 --locale=C.UTF-8 >"$WORK/initdb.log" 2>&1 || { cat "$WORK/initdb.log"; exit "$failure"; }
  rm -f "$WORK/password"
}

stop_server() {
  if [ -f "$WORK/data/postmaster.pid" ]; then
    "${RUNAS[@]}" "$PGBIN/pg_ctl" -D "$WORK/data" -m fast -w stop >/dev/null 2>&1 ||
      "${RUNAS[@]}" "$PGBIN/pg_ctl" -D "$WORK/data" -m immediate stop >/dev/null 2>&1 || true
  fi
  rm -rf "$WORK"
}
