#pragma once
// PNG encoding of a texture on several threads: the rows are cut into strips of about
// equal size, each filtered ("sub") and deflated (zlib level 1, run-length matching) on a
// thread of its own, and the pieces joined into one zlib stream, as pigz does: every strip
// but the last ends on a sync flush (byte-aligned, not final), the last finishes the
// stream, and the Adler-32 of the whole is combined from the strips' own. The result is an
// ordinary PNG (8-bit RGB or RGBA, the texture's format) in IDAT chunks of at most 1 MiB,
// a little larger than a single-threaded encoding because a strip cannot refer back into
// the one before it.

#include "engine/render/png_codec.h"
#include "engine/render/texture.h"

namespace engine {

// `threads` is the most threads to use (at least 1; never more than the rows); the
// calling thread encodes one strip itself. A thread that cannot be started leaves its
// strip to the calling thread.
PngEncodeResult EncodePngInStrips(const Texture& texture, unsigned threads);

// The threads EncodePngInStrips is worth giving on this machine: its cores, at most 4.
unsigned PngEncodeThreads();

}  // namespace engine
