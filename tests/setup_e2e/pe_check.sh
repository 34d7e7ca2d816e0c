#!/usr/bin/env bash
# What the headers of the built programs promise about DLL loading, read
# with objdump:
#   - both are relocatable, no-execute-data, high-entropy and
#     Terminal-Server-aware images of subsystem version 6.0 or later (an
#     older one gets the frame metrics of a legacy program);
#   - the setup program, which users start from their Downloads folder,
#     imports only DLLs that the system always takes from its own folder
#     (the KnownDLLs), so a DLL planted beside it is never loaded;
#   - the first call of its wWinMain is SetDefaultDllDirectories, so every
#     DLL loaded later comes from the system folder too;
#   - with a linker that has the dependent-load flag (DEPENDENT_LOAD_FLAG
#     true), both carry a load configuration whose DependentLoadFlags is
#     LOAD_LIBRARY_SEARCH_SYSTEM32 (0x800);
#   - the setup program's manifest asks for asInvoker;
#   - it never calls CopyFile, which would copy the Zone.Identifier stream
#     of a downloaded setup onto the uninstaller it writes.
#   pe_check.sh QUORIMO_EXE SETUP_EXE "SETUP_OBJECTS" (a ;-list)
set -euo pipefail
: "${OBJDUMP:?}"
QUORIMO_EXE="$1"
SETUP_EXE="$2"
SETUP_OBJECTS="$3"

fail() {
    echo "FAIL (pe_check): $*" >&2
    exit 1
}

for exe in "$QUORIMO_EXE" "$SETUP_EXE"; do
    headers="$("$OBJDUMP" -p "$exe")"
    for flag in DYNAMIC_BASE NX_COMPAT HIGH_ENTROPY_VA TERMINAL_SERVICE_AWARE; do
        grep -qE "^[[:space:]]+$flag\$" <<<"$headers" || fail "$(basename "$exe") lacks $flag"
    done
    subsystem_major="$(awk '$1 == "MajorSubsystemVersion" { print $2 }' <<<"$headers")"
    [ "${subsystem_major:-0}" -ge 6 ] || fail "$(basename "$exe") has subsystem version $subsystem_major, below 6.0"
done

known_dlls=" advapi32.dll comdlg32.dll gdi32.dll kernel32.dll msvcrt.dll ole32.dll oleaut32.dll shell32.dll shlwapi.dll user32.dll "
setup_headers="$("$OBJDUMP" -p "$SETUP_EXE")"
while read -r dll; do
    [[ "$known_dlls" == *" ${dll,,} "* ]] || fail "QuorimoSetup.exe imports $dll, which is looked for beside it"
done < <(sed -n 's/^[[:space:]]*DLL Name: //p' <<<"$setup_headers")
grep -qE '^[[:space:]]+[0-9a-f]+[[:space:]]+[0-9]+[[:space:]]+SetDefaultDllDirectories$' <<<"$setup_headers" ||
    fail "QuorimoSetup.exe does not import SetDefaultDllDirectories"

main_object=""
IFS=';' read -r -a objects <<<"$SETUP_OBJECTS"
for object in "${objects[@]}"; do
    [[ "$object" == *setup_main_win32.cpp.obj ]] && main_object="$object"
done
[ -n "$main_object" ] || fail "no object of setup_main_win32.cpp among: $SETUP_OBJECTS"
# The symbol of the relocation that follows the first call instruction.
# The disassembly is read whole first: awk's early exit would break the
# pipe, and pipefail would end the script without a word.
disassembly="$("$OBJDUMP" -dr --disassemble=wWinMain "$main_object")"
first_call="$(awk '/^[0-9a-f]+ <wWinMain>:/ { inside = 1; next }
                   inside && /[[:space:]]call[[:space:]]/ { called = 1; next }
                   inside && called && /IMAGE_REL_AMD64/ { print $NF; exit }' <<<"$disassembly")"
[ "$first_call" = "__imp_SetDefaultDllDirectories" ] ||
    fail "the first call of wWinMain goes to '$first_call', not SetDefaultDllDirectories"

# The 16-bit DependentLoadFlags at offset 0x4E of the 64-bit load
# configuration, found through the data directory and the section table.
dependent_load_flags() {
    local exe="$1" headers rva size image_base index name section_size vma lma file rest
    headers="$("$OBJDUMP" -p "$exe")"
    read -r rva size < <(awk '/Load Configuration Directory/ { print $3, $4 }' <<<"$headers")
    [ -n "$rva" ] && [ $((16#$size)) -ge $((0x50)) ] || { echo none; return; }
    image_base="$(awk '$1 == "ImageBase" { print $2 }' <<<"$headers")"
    while read -r index name section_size vma lma file rest; do
        [[ "$index" =~ ^[0-9]+$ ]] || continue
        local start=$((16#$vma - 16#$image_base))
        if [ $((16#$rva)) -ge $start ] && [ $((16#$rva)) -lt $((start + 16#$section_size)) ]; then
            od -An -tx2 -j $((16#$file + 16#$rva - start + 0x4E)) -N 2 "$exe" | tr -d ' '
            return
        fi
    done < <("$OBJDUMP" -h "$exe")
    echo none
}
if [ "${DEPENDENT_LOAD_FLAG:-}" = 1 ] || [ "${DEPENDENT_LOAD_FLAG:-}" = TRUE ]; then
    for exe in "$QUORIMO_EXE" "$SETUP_EXE"; do
        flags="$(dependent_load_flags "$exe")"
        [ "$flags" = 0800 ] || fail "$(basename "$exe") has DependentLoadFlags $flags instead of 0800"
    done
else
    echo "pe_check: the linker has no dependent-load flag; imports rely on the KnownDLLs check above"
fi

if grep -qE '^[[:space:]]+[0-9a-f]+[[:space:]]+[0-9]+[[:space:]]+CopyFile' <<<"$setup_headers"; then
    fail "QuorimoSetup.exe imports CopyFile*, which copies the Mark of the Web"
fi

# Read whole first: grep -q would end the pipe early, and pipefail would
# take strings' broken pipe for a failure.
setup_strings="$(strings -a "$SETUP_EXE")"
grep -q 'requestedExecutionLevel level="asInvoker"' <<<"$setup_strings" ||
    fail "QuorimoSetup.exe has no manifest asking for asInvoker"
echo "pe_check: passed"
