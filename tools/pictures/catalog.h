#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "tools/pictures/painter.h"

// Every resource path the client loads, with where its file comes from. The pictures the
// client bundles are drawn here and kept under assets/; a test holds the table to assets/ and
// to the sources.
namespace pictures {

// How the client turns the path into the file it reads.
enum class Load {
  X4,      // "/x4" + the path: a picture stored at four times its logical size, shrunk to the zoom
  X4Kept,  // "/x4" + the path, drawn at its stored size (the tile folder "/tx1/" is not shrunk)
  Plain,   // the path as it is: a picture at its stored size
  Zoomed,  // "/x" + the zoom + the path: one picture per zoom
  Bytes,   // the path as it is, read as bytes (data, sounds, settings, faces)
};

// Where the file comes from.
enum class Origin {
  Drawn,    // drawn by this generator and kept under assets/
  Written,  // a file of the project's own, kept under assets/ by hand
  Server,   // sent by the game server; the resource folder is only looked at first
  Game,     // the game's own data or sounds: not ours to ship; the client goes on without them
  Face,     // a typeface: the client draws with DejaVu when none is packaged
  Undrawn,  // a picture of the world that the generator does not draw yet: nothing shows there
};

struct Resource {
  // As the code names it; "{n}" stands for the number or name the code adds.
  std::string_view path;
  Load load;
  Origin origin;
  // Drawn pictures: the size the code cuts them by (logical for X4 pictures, as stored for
  // the others), and how to draw them at the stored size.
  int width = 0;
  int height = 0;
  std::function<Painter()> draw;
  std::string_view use;  // what the client draws or reads it for
  // Kept and zoomed pictures: the zoom they are stored for.
  int zoom = 1;
};

const std::vector<Resource>& resources();

// The file under the resource folder that holds a bundled resource ("x4/mainImage/x.png"); a
// picture whose path has no extension is stored as a PNG of that name.
std::filesystem::path storedFile(const Resource& resource);
// Pixels per logical pixel in the stored picture.
int storedScale(const Resource& resource);

// A drawn picture as the PNG bytes kept under assets/; empty for other resources.
std::vector<std::uint8_t> encode(const Resource& resource);
std::vector<std::uint8_t> encode(const Painter& picture);

}  // namespace pictures
