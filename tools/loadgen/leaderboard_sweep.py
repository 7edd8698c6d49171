#!/usr/bin/env python3
"""The leaderboard sweep against a whole pawvane-server process, over HTTP.

The server holds PLAYERS players (default 100,000) on a fresh SQLite file, written straight into
its tables (registering through the API would hash every password). 32 keep-alive readers then
ask for the board around random players and its top 10 while a writer posts a new best score
every 2 ms, for SECONDS (default 90); the server's resident size is printed every 15 s, with its
peak at the end. The size must level off: the board is one copy, whatever the readers do.
bench/server/leaderboard_sweep_bench.cpp measures the same inside one process.

    tools/loadgen/leaderboard_sweep.py build/release/server/pawvane-server

PORT (default 18780). Nothing but Python's standard library.
"""
import hashlib
import http.client
import json
import os
import random
import shutil
import sqlite3
import subprocess
import sys
import tempfile
import threading
import time

READERS = 32
BOARD = "BestScore_World"


def wait_for_health(port):
    for _ in range(100):
        try:
            c = http.client.HTTPConnection("127.0.0.1", port, timeout=2)
            c.request("GET", "/v1/health")
            c.getresponse().read()
            return
        except OSError:
            time.sleep(0.1)
    sys.exit("leaderboard_sweep: the server does not answer on port %d" % port)


def fill(db, players):
    """Accounts, live sessions and one best score each; returns the session tokens."""
    now = int(time.time())
    tokens, accounts, sessions, scores = [], [], [], []
    for i in range(players):
        user_id = os.urandom(12).hex()
        token = os.urandom(32).hex()
        tokens.append(token)
        accounts.append((user_id, "device-" + user_id, "Cat %d" % i, now))
        # The server keeps a session as the BLAKE2b-256 hash of its token.
        sessions.append((hashlib.blake2b(token.encode(), digest_size=32).hexdigest(), user_id,
                         now + 3600))
        scores.append((user_id, (i * 7919) % 5000000, now))
    con = sqlite3.connect(db)
    con.executemany("INSERT INTO accounts (user_id, user_name, display_name, created_at)"
                    " VALUES (?, ?, ?, ?)", accounts)
    con.executemany("INSERT INTO sessions (token_hash, user_id, expires_at) VALUES (?, ?, ?)",
                    sessions)
    con.executemany("INSERT INTO scores (board, owner_id, score, level, updated_at)"
                    " VALUES ('%s', ?, ?, 1, ?)" % BOARD, scores)
    con.commit()
    con.close()
    return tokens


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    players = int(os.environ.get("PLAYERS", "100000"))
    seconds = int(os.environ.get("SECONDS", "90"))
    port = int(os.environ.get("PORT", "18780"))
    work = tempfile.mkdtemp(prefix="pawvane-sweep-")
    db = os.path.join(work, "sweep.db")
    command = [sys.argv[1], "--port", str(port), "--db", "sqlite", "--sqlite-path", db,
               "--sqlite-sync", "normal", "--log-level", "warning",
               "--auth-per-address", "0", "--auth-per-account", "0"]
    server = None
    try:
        # A first start applies the schema's migrations; the players go in while it is down.
        server = subprocess.Popen(command)
        wait_for_health(port)
        server.terminate()
        server.wait()
        tokens = fill(db, players)
        server = subprocess.Popen(command)
        wait_for_health(port)

        def resident_mb():
            with open("/proc/%d/status" % server.pid) as status:
                for line in status:
                    if line.startswith("VmRSS"):
                        return int(line.split()[1]) / 1024
            return 0.0

        stop = threading.Event()
        counts = {"read": 0, "failed": 0}
        body = json.dumps({"leaderboardShortCode": BOARD, "entryCount": 10})

        def post(connection, path, payload, token):
            connection.request("POST", path, payload, {"Authorization": "Bearer " + token,
                                                       "Content-Type": "application/json"})
            reply = connection.getresponse()
            reply.read()
            return reply.status

        def reader(seed):
            rng = random.Random(seed)
            connection = http.client.HTTPConnection("127.0.0.1", port)
            for n in range(1 << 62):
                if stop.is_set():
                    return
                path = "/v1/leaderboards/around" if n % 2 == 0 else "/v1/leaderboards/social"
                ok = post(connection, path, body, tokens[rng.randrange(players)]) == 200
                counts["read" if ok else "failed"] += 1

        def writer():
            rng = random.Random(99)
            connection = http.client.HTTPConnection("127.0.0.1", port)
            for n in range(1, 1 << 62):
                if stop.is_set():
                    return
                event = {"eventKey": BOARD, "attributes": {"Score": 5000000 + n}}
                if post(connection, "/v1/events", json.dumps(event),
                        tokens[rng.randrange(players)]) != 200:
                    counts["failed"] += 1
                time.sleep(0.002)

        print("%d players; resident before the sweep: %.1f MB" % (players, resident_mb()),
              flush=True)
        threads = [threading.Thread(target=reader, args=(t,)) for t in range(READERS)]
        threads.append(threading.Thread(target=writer))
        for t in threads:
            t.start()
        start = time.monotonic()
        peak = 0.0
        next_report = 15
        while time.monotonic() - start < seconds:
            time.sleep(1)
            peak = max(peak, resident_mb())
            if time.monotonic() - start >= next_report:
                print("%3d s: resident %.1f MB, %d reads, %d failed" %
                      (next_report, resident_mb(), counts["read"], counts["failed"]), flush=True)
                next_report += 15
        stop.set()
        for t in threads:
            t.join()
        print("end: resident %.1f MB, peak %.1f MB, %d reads, %d failed" %
              (resident_mb(), peak, counts["read"], counts["failed"]), flush=True)
    finally:
        if server and server.poll() is None:
            server.terminate()
            server.wait()
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
