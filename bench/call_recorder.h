/*
 * Each drawing, clip and matrix call is appended to one list as a tagged record, then forwarded
 * unchanged to the wrapped renderer, so the picture is still drawn while the list grows. Replaying
 * walks that list in order and issues the matching call for each record; counting walks it to sum
 * the kinds. Frame starts and ends, state queries and releaseUnused are forwarded but leave no
 * record, so whoever replays must open and close the frame itself. Nothing here empties the list:
 * recording over several frames gives the calls of all of them, back to back.
 */
#pragma once

// A renderer in front of another that passes every call on and keeps it, so that a bare loop
// can make the same calls again without the client: through the engine's renderer (replay)
// or through bare SDL (bench/bare_calls.h).
#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/renderer.h"
#include "engine/texture.h"

namespace bench {

// The calls of a frame by kind, as both sides of a comparison print them.
struct CallCount {
  // clips counts groups, not begin and end calls; matrices counts sets, pushes and pops alike.
  std::size_t pictures = 0, fills = 0, texts = 0, clips = 0, matrices = 0;
  std::size_t drawing() const { return pictures + fills + texts; }
  std::size_t total() const { return drawing() + clips + matrices; }
  friend bool operator==(const CallCount&, const CallCount&) = default;
  // "46 drawing calls (40 pictures, 0 fills, 6 texts)"
  std::string drawingText() const {
    return std::to_string(drawing()) + " drawing calls (" + n(pictures, "picture", "pictures") +
           ", " + n(fills, "fill", "fills") + ", " + n(texts, "text", "texts") + ")";
  }
  // The same, then ", 1 clip group, 2 matrix changes".
  std::string text() const {
    return drawingText() + ", " + n(clips, "clip group", "clip groups") + ", " +
           n(matrices, "matrix change", "matrix changes");
  }

 private:
  // Only exactly 1 takes the singular, so zero reads "0 fills".
  static std::string n(std::size_t k, const char* one, const char* many) {
    return std::to_string(k) + " " + (k == 1 ? one : many);
  }
};

class CallRecorder : public engine::Renderer {
 public:
  enum class Kind { Texture, Fill, Text, TextPasses, BeginClip, EndClip, Matrix, Push, Pop };
  // One flat record serves every kind: only the fields its kind uses are filled, the rest keep
  // their defaults.
  struct Call {
    Kind kind = Kind::EndClip;
    // Borrowed, not owned: the texture must still be alive when the call is replayed.
    const engine::Texture* texture = nullptr;
    engine::RectF rect;
    engine::UvRect uv;
    engine::Color color;
    // An owned copy, since the caller's string_view may point at text that is gone by the time of
    // a replay; passes is copied from its span for the same reason.
    std::string text;
    engine::TextStyle style;
    std::vector<engine::TextPass> passes;
    engine::Matrix2D matrix;
  };

  // Keeps a reference, so the wrapped renderer must outlive the recorder.
  explicit CallRecorder(engine::Renderer& out) : out_(out) {}
  engine::Size outputSize() const override { return out_.outputSize(); }
  void beginFrame(engine::Color clear) override { out_.beginFrame(clear); }
  void endFrame() override { out_.endFrame(); }
  void drawTexture(const engine::Texture& t, const engine::RectF& dst, const engine::UvRect& uv,
                   engine::Color tint) override {
    Call& c = add(Kind::Texture);
    c.texture = &t;
    c.rect = dst;
    c.uv = uv;
    c.color = tint;
    out_.drawTexture(t, dst, uv, tint);
  }
  void fillRect(const engine::RectF& dst, engine::Color color) override {
    Call& c = add(Kind::Fill);
    c.rect = dst;
    c.color = color;
    out_.fillRect(dst, color);
  }
  void drawText(std::string_view utf8, const engine::RectF& rect,
                const engine::TextStyle& style) override {
    Call& c = add(Kind::Text);
    c.rect = rect;
    c.text = utf8;
    c.style = style;
    out_.drawText(utf8, rect, style);
  }
  void drawTextPasses(std::string_view utf8, const engine::RectF& rect,
                      const engine::TextStyle& style,
                      std::span<const engine::TextPass> passes) override {
    Call& c = add(Kind::TextPasses);
    c.rect = rect;
    c.text = utf8;
    c.style = style;
    c.passes.assign(passes.begin(), passes.end());
    out_.drawTextPasses(utf8, rect, style, passes);
  }
  void beginClip(const engine::RectF& rect) override {
    add(Kind::BeginClip).rect = rect;
    out_.beginClip(rect);
  }
  void endClip() override {
    add(Kind::EndClip);
    out_.endClip();
  }
  int clipDepth() const override { return out_.clipDepth(); }
  engine::Matrix2D matrix() const override { return out_.matrix(); }
  void setMatrix(const engine::Matrix2D& m) override {
    add(Kind::Matrix).matrix = m;
    out_.setMatrix(m);
  }
  void pushMatrix() override {
    add(Kind::Push);
    out_.pushMatrix();
  }
  void popMatrix() override {
    add(Kind::Pop);
    out_.popMatrix();
  }
  void releaseUnused() override { out_.releaseUnused(); }

  // The live list, not a snapshot: further calls on this recorder add to it and may move its
  // elements. Copy it before replaying into this same recorder.
  const std::vector<Call>& calls() const { return calls_; }
  // Matches one exact kind, so Text leaves out TextPasses, whereas countOf adds both to texts.
  std::size_t count(Kind kind) const {
    std::size_t n = 0;
    for (const Call& c : calls_) n += c.kind == kind ? 1 : 0;
    return n;
  }

  // Push, Matrix, Texture, Pop gives pictures 1 and matrices 3, hence drawing() 1 and total() 4.
  static CallCount countOf(const std::vector<Call>& calls) {
    CallCount n;
    for (const Call& c : calls) {
      switch (c.kind) {
        case Kind::Texture: ++n.pictures; break;
        case Kind::Fill: ++n.fills; break;
        case Kind::Text:
        case Kind::TextPasses: ++n.texts; break;
        case Kind::BeginClip: ++n.clips; break;
        case Kind::Matrix:
        case Kind::Push:
        case Kind::Pop: ++n.matrices; break;
        // Its group was already counted at BeginClip.
        case Kind::EndClip: break;
      }
    }
    return n;
  }

  // The kept calls, straight into a renderer.
  static void replay(engine::Renderer& r, const std::vector<Call>& calls) {
    for (const Call& c : calls) {
      switch (c.kind) {
        case Kind::Texture:
          // Non-null here because drawTexture sets the pointer on each Texture record.
          r.drawTexture(*c.texture, c.rect, c.uv, c.color);
          break;
        case Kind::Fill:
          r.fillRect(c.rect, c.color);
          break;
        case Kind::Text:
          r.drawText(c.text, c.rect, c.style);
          break;
        case Kind::TextPasses:
          r.drawTextPasses(c.text, c.rect, c.style, c.passes);
          break;
        case Kind::BeginClip:
          r.beginClip(c.rect);
          break;
        case Kind::EndClip:
          r.endClip();
          break;
        case Kind::Matrix:
          r.setMatrix(c.matrix);
          break;
        case Kind::Push:
          r.pushMatrix();
          break;
        case Kind::Pop:
          r.popMatrix();
          break;
      }
    }
  }

 private:
  // The returned reference holds only until the next add, which may reallocate the list; callers
  // fill it in before forwarding.
  Call& add(Kind kind) {
    calls_.emplace_back();
    calls_.back().kind = kind;
    return calls_.back();
  }

  engine::Renderer& out_;
  std::vector<Call> calls_;
};

}  // namespace bench
