"""A web server that answers in HTTP/1.0 and closes the connection after each answer, as older servers and proxies
do. It serves one folder and logs each request as nginx does. Run in the network's namespace.

    http10_server.py ADDRESS FOLDER ACCESS-LOG READY-FILE
"""

import functools
import http.server
import sys
import time
from pathlib import Path

_RATE = 256 * 1024  # bytes a second of an archive, as the nginx of the rig sends it
_CHUNK = 16 * 1024


class _Handler(http.server.SimpleHTTPRequestHandler):
    protocol_version = "HTTP/1.0"

    def copyfile(self, source, outputfile):
        archive = self.path.endswith(".zip")
        while chunk := source.read(_CHUNK):
            outputfile.write(chunk)
            if archive:  # so that a download of a few megabytes takes a while
                time.sleep(len(chunk) / _RATE)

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
