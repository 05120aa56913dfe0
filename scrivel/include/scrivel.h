/* scrivel: converts an ASC text trace into a pcapng capture file.
 *
 * from_asc reads the trace at input_path and writes the capture to
 * output_path, replacing any file there. Both paths are NUL-terminated UTF-8.
 * When the call returns, both files are closed and the output is complete or
 * absent. It reports nothing: a null or non-UTF-8 path, an input that does
 * not open, or an output that is the input itself leaves every file as it
 * was; a write, flush or close of the output that fails (a full disk)
 * deletes the partial output, so that a missing output tells the host of the
 * failure (an output that is no regular file, such as a device or a pipe,
 * stays); a read failure ends the output after the last complete block. */
#ifndef SCRIVEL_H
#define SCRIVEL_H

#if defined(_WIN32)
#  if defined(SCRIVEL_BUILDING)
#    define SCRIVEL_API __declspec(dllexport)
#  else
#    define SCRIVEL_API __declspec(dllimport)
#  endif
#else
#  define SCRIVEL_API __attribute__((visibility("default")))
#endif

#ifdef __cplusplus
extern "C" {
#endif

SCRIVEL_API void from_asc(const char* input_path, const char* output_path);

/* The type of from_asc, for hosts that look it up at run time. */
typedef void (*scrivel_from_asc_fn)(const char* input_path, const char* output_path);

#ifdef __cplusplus
}
#endif

#endif
