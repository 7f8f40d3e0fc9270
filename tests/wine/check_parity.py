#!/usr/bin/python3
"""Checks that the Linux Zevezez and Zevezez.exe, collecting the same simulated machine
(fixtures/machine, completed by run-wine-tests) with the same switches, wrote the same report
byte for byte and the same console text once line ends are set aside; and that the report is
that machine's, so that two equally wrong runs do not pass. Prints one PASS or FAIL line per
check; exit status 1 when any check failed.

    check_parity.py PARITY_FOLDER

PARITY_FOLDER holds linux/ and windows/, each with console.txt, stderr.txt, status and out/.
"""
import difflib
import sys

from check_report import (EXPECTED_ADDITIONAL, EXPECTED_SOFTWARE, SHORTCUT_PROGRAM, Checks,
                          Report, load_run)

RUNS = ("linux", "windows")


def report_text(text):
    """A text of the fixture as the report holds it: its UTF-8 bytes, read as check_report reads
    reports."""
    return text.encode("utf-8").decode("latin-1")


# What the simulated machine holds: the uninstall entries of fixtures/uninstall.reg, as the
# real prefix's registry gives them, after the one of fixtures/machine/software.reg (loaded
# first), and the Start-menu shortcut under its own name.
SHORTCUT = SHORTCUT_PROGRAM[:3] + (report_text("Acme Viewer für Büro.lnk"),)
EXPECTED_SOFTWARE_HERE = (
    [(report_text("Zubehör – Werkzeuge"), "1.0", report_text("Müller GmbH"), "")]
    + [entry for entry in EXPECTED_SOFTWARE if entry != SHORTCUT_PROGRAM] + [SHORTCUT])
EXPECTED_ADDITIONAL_HERE = EXPECTED_ADDITIONAL + [("Owner", report_text("Jürgen Müller"))]
# The devices of tests/fixtures/windows/enum.reg that fixtures/machine/present.reg marks present,
# and its network card.
EXPECTED_DEVICES = [
    ("Processor", "Unknown Pentium class"), ("Memory", "512 Mb"),
    ("Monitor", "Generic Non-PnP Monitor"), ("Display", "Wine Adapter"),
    ("Net", report_text("Netzwerkkarte für Büro")),
    ("HIDClass", "Wine HID device"), ("HIDClass", "Wine HID device"),
    ("HIDClass", "Wine HID compatible device"), ("HIDClass", "Wine HID compatible device"),
]


def first_differences(expected, actual, limit=40):
    lines = difflib.unified_diff(expected.split("\n"), actual.split("\n"), "linux", "windows",
                                 lineterm="", n=1)
    return "\n        ".join(list(lines)[:limit])


def check_machine(checks, report):
    general = report.section("General") or {}
    checks.equal("the simulated machine's name and addresses", ("WS-017", "10.0.0.17; 192.168.1.7"),
                 (general.get("HostName"), general.get("IPAddresses")))
    checks.equal("the simulated machine's devices", EXPECTED_DEVICES, report.devices())
    software = [(sw.get("Name", ""), sw.get("Version", ""), sw.get("Developer", ""),
                 sw.get("HomePage", "")) for sw in report.family("SW")]
    checks.equal("the simulated machine's software, the Start-menu shortcut last",
                 EXPECTED_SOFTWARE_HERE, software)
    checks.equal("the simulated machine's C:\\Inventory.txt", EXPECTED_ADDITIONAL_HERE,
                 list((report.section("Additional") or {}).items()))


def main():
    folder = sys.argv[1]
    checks = Checks()
    runs = {}
    for run in RUNS:
        console, status, stderr, files, data = load_run(folder, run)
        runs[run] = (console.replace("\r\n", "\n"), files, data)
        checks.equal("%s run: exit status" % run, "0", status.strip())
        # Wine may write notes of its own there; the agent itself writes nothing.
        quiet = stderr == "" if run == "linux" else not any(
            crash in stderr for crash in ("Unhandled", "page fault"))
        checks.holds("%s run: no error output" % run, quiet, repr(stderr[:300]))
        checks.equal("%s run: one report, named after the computer" % run, ["WS-017.ini"], files)

    (linux_console, _, linux_data), (windows_console, _, windows_data) = (runs[r] for r in RUNS)
    if linux_data is None or windows_data is None:
        checks.holds("both runs wrote a report", False, "one is missing")
    else:
        same = linux_data == windows_data
        checks.holds("the two reports are byte for byte the same", same,
                     "%d bytes" % len(linux_data) if same else first_differences(
                         linux_data.decode("latin-1"), windows_data.decode("latin-1")))
        check_machine(checks, Report(linux_data))
    same = linux_console == windows_console
    checks.holds("the two consoles are the same but for line ends", same,
                 "%d lines" % linux_console.count("\n") if same else first_differences(
                     linux_console, windows_console))

    print("%s: %d check(s) failed" % ("FAILED" if checks.failures else "PASSED",
                                      checks.failures))
    return 1 if checks.failures else 0


if __name__ == "__main__":
    sys.exit(main())
