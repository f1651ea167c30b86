#pragma once
// Content type of a served file, guessed from its extension. Shared by the preview
// server and the embedded-file scheme so both answer the same type for a file.
#include <string_view>

namespace korvel::preview {

// The media type for `path` by its extension (case-insensitive), or
// "application/octet-stream" when the extension is unknown or missing.
std::string_view content_type_for(std::string_view path);

}  // namespace korvel::preview
