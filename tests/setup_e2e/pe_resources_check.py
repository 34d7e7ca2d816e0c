#!/usr/bin/python3
"""What Windows and its tools read from both programs, read with pefile,
a PE reader independent of the project's own code:
  - a VERSIONINFO resource whose numbers and texts give the build's version
    and name the file, for File Properties and Task Manager;
  - a manifest asking for asInvoker, declaring Windows 10/11, per-monitor
    DPI awareness version 2 with the per-monitor fallback, and (quorimo.exe,
    which has an EDIT control) the common controls version 6;
  - icon group 1 with the mark at every size the shell shows, the images of
    48 pixels and more valid PNGs (chunk CRCs, zlib stream and size checked
    here), the smaller ones bitmaps;
  - imports of KnownDLLs only (a DLL planted beside the program can never be
    one of them), and none of the DPI calls that only Windows 10 has, so
    the programs start where those are missing.
  pe_resources_check.py VERSION QUORIMO_EXE SETUP_EXE
"""
import os
import struct
import sys
import xml.etree.ElementTree as ElementTree
import zlib

import pefile

ICON_SIZES = [16, 20, 24, 32, 40, 48, 64, 256]
PNG_ICON_SIZE = 48  # this size and larger are PNG
KNOWN_DLLS = {"advapi32.dll", "comdlg32.dll", "gdi32.dll", "kernel32.dll", "msvcrt.dll", "ole32.dll",
              "oleaut32.dll", "shell32.dll", "shlwapi.dll", "user32.dll"}
WINDOWS_10_ONLY = {b"SetProcessDpiAwarenessContext", b"GetDpiForWindow", b"GetDpiForSystem",
                   b"AdjustWindowRectExForDpi", b"GetSystemMetricsForDpi", b"SystemParametersInfoForDpi",
                   b"EnableNonClientDpiScaling", b"GetDpiForMonitor", b"SetThreadDpiAwarenessContext"}
WINDOWS_10 = "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}"
PNG_SIGNATURE = b"\x89PNG\r\n\x1a\n"
RT_ICON, RT_GROUP_ICON, RT_VERSION, RT_MANIFEST = 3, 14, 16, 24

failures = []


def fail(exe, what):
    failures.append(f"{os.path.basename(exe)}: {what}")


def resource(pe, kind, ident):
    """The bytes of resource `kind`/`ident` (first language), or None."""
    directory = getattr(pe, "DIRECTORY_ENTRY_RESOURCE", None)
    for entry in directory.entries if directory else []:
        if entry.id != kind:
            continue
        for name in entry.directory.entries:
            if name.id == ident:
                data = name.directory.entries[0].data.struct
                return pe.get_data(data.OffsetToData, data.Size)
    return None


def check_version(pe, exe, version):
    major, minor, patch = (int(part) for part in version.split("."))
    fixed = getattr(pe, "VS_FIXEDFILEINFO", None)
    if not fixed:
        return fail(exe, "no VERSIONINFO resource")
    numbers = (fixed[0].FileVersionMS, fixed[0].FileVersionLS, fixed[0].ProductVersionMS, fixed[0].ProductVersionLS)
    expected = ((major << 16) | minor, patch << 16) * 2
    if numbers != expected:
        fail(exe, f"version numbers {[hex(n) for n in numbers]}, expected {version}.0")
    strings = {}
    for info in getattr(pe, "FileInfo", [[]])[0]:
        for table in getattr(info, "StringTable", []):
            strings.update({key.decode(): value.decode() for key, value in table.entries.items()})
    wanted = {"FileVersion": version, "ProductVersion": version, "ProductName": "Quorimo",
              "CompanyName": "Quorimo", "OriginalFilename": os.path.basename(exe)}
    for key, value in wanted.items():
        if strings.get(key) != value:
            fail(exe, f"version text {key} is {strings.get(key)!r}, not {value!r}")
    for key in ("FileDescription", "LegalCopyright"):
        if not strings.get(key):
            fail(exe, f"version text {key} is missing")


def check_manifest(pe, exe, version, needs_common_controls):
    data = resource(pe, RT_MANIFEST, 1)
    if data is None:
        return fail(exe, "no manifest (RT_MANIFEST 1)")
    try:
        root = ElementTree.fromstring(data)
    except ElementTree.ParseError as error:
        return fail(exe, f"the manifest is not XML: {error}")

    def all_named(local):
        return [element for element in root.iter() if element.tag.rsplit("}", 1)[-1] == local]

    levels = [e.get("level") for e in all_named("requestedExecutionLevel")]
    if levels != ["asInvoker"]:
        fail(exe, f"requestedExecutionLevel {levels}, not asInvoker")
    if WINDOWS_10 not in [e.get("Id", "").lower() for e in all_named("supportedOS")]:
        fail(exe, "the manifest does not declare Windows 10/11 (supportedOS)")
    awareness = [e.text or "" for e in all_named("dpiAwareness")]
    if not awareness or awareness[0].replace(" ", "").split(",")[0] != "PerMonitorV2":
        fail(exe, f"dpiAwareness {awareness}, not PerMonitorV2 first")
    aware = [(e.text or "").strip().lower() for e in all_named("dpiAware")]
    if aware not in (["true/pm"], ["true"]):
        fail(exe, f"dpiAware fallback {aware}, not true/pm")
    identities = [e for e in all_named("assemblyIdentity")]
    if not identities or identities[0].get("version") != version + ".0":
        fail(exe, f"the manifest's own version is not {version}.0")
    controls = [e for e in identities if e.get("name") == "Microsoft.Windows.Common-Controls"]
    has_v6 = any(e.get("version") == "6.0.0.0" and e.get("publicKeyToken") == "6595b64144ccf1df" for e in controls)
    if needs_common_controls and not has_v6:
        fail(exe, "no dependency on the common controls version 6")


def check_png(exe, data, size):
    if not data.startswith(PNG_SIGNATURE):
        return fail(exe, f"the {size} px icon is not PNG")
    at, idat, header = 8, b"", None
    while at + 8 <= len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        body = data[at + 8:at + 8 + length]
        (crc,) = struct.unpack(">I", data[at + 8 + length:at + 12 + length])
        if zlib.crc32(kind + body) != crc:
            return fail(exe, f"the {size} px PNG has a bad CRC in {kind}")
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat += body
        at += 12 + length
        if kind == b"IEND":
            break
    if header is None or header[:4] != (size, size, 8, 6):
        return fail(exe, f"the {size} px PNG's header is {header}, not {size} x {size} RGBA")
    try:
        raw = zlib.decompress(idat)
    except zlib.error as error:
        return fail(exe, f"the {size} px PNG's data does not inflate: {error}")
    if len(raw) != size * (1 + 4 * size):
        fail(exe, f"the {size} px PNG inflates to {len(raw)} bytes")


def check_icons(pe, exe):
    group = resource(pe, RT_GROUP_ICON, 1)
    if group is None or len(group) < 6:
        return fail(exe, "no icon group 1")
    count = struct.unpack("<H", group[4:6])[0]
    sizes = []
    for index in range(count):
        width, height, _, _, _, bits, _, ident = struct.unpack("<BBBBHHIH", group[6 + 14 * index:20 + 14 * index])
        size = width or 256
        sizes.append(size)
        if height != width or bits != 32:
            fail(exe, f"icon entry {index} is {width}x{height} at {bits} bits")
        data = resource(pe, RT_ICON, ident) or b""
        if size >= PNG_ICON_SIZE:
            check_png(exe, data, size)
        elif len(data) < 40 or struct.unpack("<IiiHH", data[:16]) != (40, size, 2 * size, 1, 32):
            fail(exe, f"the {size} px icon is not a 32-bit bitmap of that size")
    if sorted(sizes) != ICON_SIZES:
        fail(exe, f"icon sizes {sorted(sizes)}, not {ICON_SIZES}")


def check_imports(pe, exe):
    for dll in getattr(pe, "DIRECTORY_ENTRY_IMPORT", []):
        name = dll.dll.decode().lower()
        if name not in KNOWN_DLLS:
            fail(exe, f"imports {name}, which the loader looks for beside the program")
        for function in dll.imports:
            if function.name in WINDOWS_10_ONLY:
                fail(exe, f"imports {function.name.decode()}, which only Windows 10 has")


def main():
    version, quorimo_exe, setup_exe = sys.argv[1:4]
    for exe in (quorimo_exe, setup_exe):
        pe = pefile.PE(exe)
        check_version(pe, exe, version)
        check_manifest(pe, exe, version, needs_common_controls=exe == quorimo_exe)
        check_icons(pe, exe)
        check_imports(pe, exe)
    for failure in failures:
        print(f"FAIL (pe_resources_check): {failure}", file=sys.stderr)
    if not failures:
        print("pe_resources_check: passed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
