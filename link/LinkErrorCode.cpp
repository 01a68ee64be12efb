/*
 * Maps a WM_LINK_ERROR code to its phrase key, always with the code's decimal text as the
 * argument. Any code not in the enum gets LNK_ERROR_OTHER.
 */
#include "LinkErrorCode.h"

LinkPhrase LinkErrorPhrase(int code)
{
    const char *key;
    switch (code) {
    case LinkErrorNoReply:
        key = "LNK_ERROR_NO_REPLY";
        break;
    case LinkErrorWaitStart:
        key = "LNK_ERROR_WAIT_START";
        break;
    case LinkErrorStopTimeout:
        key = "LNK_ERROR_STOP_TIMEOUT";
        break;
    case LinkErrorWaitFailed:
        key = "LNK_ERROR_WAIT_FAILED";
        break;
    case LinkErrorConnectionLost:
        key = "LNK_ERROR_CONNECTION_LOST";
        break;
    default:
        key = "LNK_ERROR_OTHER";
        break;
    }
    return {key, {std::to_string(code)}};
}
