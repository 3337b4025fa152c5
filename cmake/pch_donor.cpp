// Compiled only for the precompiled header it carries (cmake/precompiled_headers.cmake).
