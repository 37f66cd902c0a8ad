// The run-time library's text for a DOS error code, as its error messages show it.
#pragma once

const char* dos_error_text(int code);
