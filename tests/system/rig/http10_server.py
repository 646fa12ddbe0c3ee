"""A web server that answers in HTTP/1.0 and closes the connection after each answer, as older servers and proxies
do. It serves one folder and logs each request as nginx does. Run in the network's namespace.

    http10_server.py ADDRESS FOLDER ACCESS-LOG READY-FILE
"""

import functools
import http.server
import sys
from pathlib import Path


class _Handler(http.server.SimpleHTTPRequestHandler):
    protocol_version = "HTTP/1.0"

    def log_message(self, format, *args):  # noqa: A002 - the library's name
        with open(self.server.access_log, "a") as log:
            log.write(f"{self.address_string()} - - [{self.log_date_time_string()}] {format % args}\n")


def main() -> None:
    address, folder, access_log, ready = sys.argv[1:]
    server = http.server.HTTPServer((address, 80), functools.partial(_Handler, directory=folder))
    server.access_log = access_log
    Path(ready).touch()
    server.serve_forever()


main()
