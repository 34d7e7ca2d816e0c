// Text for the person or script that started a command: the standard output
// or error the process was given (a pipe or a file), or else the console of
// the process that started it. A GUI program gets no console of its own, so
// without either the text goes nowhere, which is all that can be done.
#pragma once

// Writes the UTF-8 text `utf8` (NUL-terminated) to standard output, or to
// standard error when `to_error` is set.
void write_command_output(const char* utf8, bool to_error);
