#pragma once
// The pictures and help pages are compiled into this static library; Qt
// finds them only after the library's resource data has been registered.

namespace resources {

// Registers the library's Qt resources once; every loader calls it first.
void EnsureQtResources();

} // namespace resources
