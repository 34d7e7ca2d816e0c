// Where the data folder of an instance is, from its --data-dir text and
// the environment, without making it.
#pragma once

// The data folder into `out` (DATA_DIR_CAPACITY units): the --data-dir text
// when it is not empty, else %APPDATA%\Quorimo, trimmed as compose_data_dir
// trims it. False, with `out` empty, when there is neither.
bool compose_data_folder(char16_t* out, const char16_t* data_dir_arg);
