#pragma once
// The runtime's error state of the calling thread (ERRORCODE, ERROR, ERRORFILE).
// The record-file engine sets it on every failed operation and clears it on a
// successful one; callers read it right after the operation.
#include <string>
#include <string_view>

namespace clinora::rt {

// Error codes that code outside the file engine tests by name.
enum RuntimeErrorCode : int {
    NO_ERROR = 0,
    ERR_NO_FILE = 2,
    ERR_NO_PATH = 3,
    ERR_TOO_MANY_FILES = 4,
    ERR_ACCESS_DENIED = 5,
    ERR_NO_MEMORY = 8,
    ERR_NO_ENTRY = 30,  // key not found
    ERR_FILE_LOCKED = 32,
    ERR_RECORD_UNAVAILABLE = 33,
    ERR_NO_RECORD = 35,
    ERR_BAD_DATA_FILE = 36,
    ERR_NOT_OPEN = 37,
    ERR_BAD_KEY_FILE = 38,
    ERR_DUPLICATE_KEY = 40,
    ERR_RECORD_HELD = 43,
    ERR_BAD_FILE_NAME = 45,
    ERR_REBUILD_KEYS = 46,
    ERR_BAD_RECORD_DECLARATION = 47,
    ERR_TRANSACTION_LOG = 48,
    ERR_ALREADY_OPEN = 52,
    ERR_TRANSACTION_ACTIVE = 56,
    ERR_EXCLUSIVE_NEEDED = 63,
    ERR_SHARING_VIOLATION = 64,
    ERR_ROLLBACK = 65,
    ERR_BAD_EVALUATE_ARGS = 78,
    ERR_UNSUPPORTED_TYPE = 79,
    ERR_UNSUPPORTED_FUNCTION = 80,
    ERR_DRIVER_UNKNOWN = 81,
    ERR_BAD_KEY_LENGTH = 88,
    ERR_RECORD_CHANGED = 89,  // changed by another station since it was read
    ERR_DRIVER = 90,
    ERR_BAD_EXPRESSION = 800,
    ERR_UNKNOWN_VARIABLE = 801,
};

// Sets the calling thread's error; `fileName` names the file involved (may be empty).
void setError(int code, std::string_view fileName = {});
// The same, told to the user in `words` in place of the code's text (a
// record another station holds is no "Acceso denegado").
void setError(int code, std::string_view fileName, std::string_view words);
// Code 90 with the driver's own message, which driverErrorText() gives back.
void setDriverError(std::string_view driverMessage, std::string_view fileName = {});
void clearError();

int errorCode();                // 0 when the last operation succeeded
std::string errorFile();        // the file named by the last error
std::string errorText();        // the error's own words, else the localised text of errorCode(); "" for 0
std::string driverErrorText();  // the driver's message for code 90, else ""

}  // namespace clinora::rt
