#pragma once

// Standard streams the process can always use, whatever it was started with.

namespace pawforge {

// Opens /dev/null on each of standard input, output and error that is
// closed, and ignores SIGPIPE. Called before anything opens a file, a socket
// or a connection: a closed descriptor 1 would otherwise be taken by the
// next one opened (the X connection), and every log line would go into it.
// With SIGPIPE ignored, a write to a pipe whose reader has left fails with
// EPIPE instead of ending the process: the log line is dropped, as one that
// meets a full disk is.
void settle_standard_streams();

}  // namespace pawforge
