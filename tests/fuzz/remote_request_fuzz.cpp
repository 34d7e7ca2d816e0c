// Requests as another program may send them to the main window: the decoder
// reads only the bytes it was given (an exactly sized heap block, so
// AddressSanitizer sees a step past it), accepts only sound requests, and
// what it accepts encodes back to the very same bytes.
#include <stddef.h>
#include <stdint.h>
#include <string.h>

#include <vector>

#include "engine/remote_request.h"
#include "fuzz_support.h"
#include "text/wide_text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 4096) return 0;
    std::vector<uint8_t> bytes(data, data + size);
    RemoteRequest request;
    bool ok = decode_remote_request(bytes.empty() ? nullptr : bytes.data(), static_cast<int64_t>(size), &request);
    if (!ok) {
        FUZZ_CHECK(request.kind == REMOTE_NONE && request.has_project == 0 && request.project[0] == 0);
        return 0;
    }
    FUZZ_CHECK(request.kind >= REMOTE_TOGGLE && request.kind <= REMOTE_STATUS);
    FUZZ_CHECK(request.has_project == 0 || request.kind == REMOTE_TOGGLE);
    FUZZ_CHECK(text_length(request.project) <= REMOTE_PROJECT_MAX);
    uint8_t encoded[REMOTE_REQUEST_MAX_BYTES];
    int32_t length = encode_remote_request(encoded, REMOTE_REQUEST_MAX_BYTES, &request);
    FUZZ_CHECK(length == static_cast<int32_t>(size));
    FUZZ_CHECK(memcmp(encoded, bytes.data(), size) == 0);
    return 0;
}
