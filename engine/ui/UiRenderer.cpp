/*
 * Turns the items of a laid-out UiTree into Dear ImGui draw lists and passes those lists to
 * OpenGL. The work is split in two: build needs no GL, while submit does nothing until initGl has
 * succeeded. Widgets paint through a DrawListPainter into ImGui's background list, then the
 * overlays run inside the same ImGui frame. The context is private to this renderer, so each step
 * makes it current, does its work and puts the caller's context back. The sprite atlas is rebuilt
 * in build when the sprite files change, and uploaded there once GL is ready.
 */
#include "engine/ui/UiRenderer.h"

#include <imgui.h>

#include <algorithm>
#include <cfloat>

#include "engine/core/Time.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ImGuiGl.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/UiAtlas.h"
#include "engine/ui/UiTree.h"

namespace eng {

namespace {

// Clamps each channel before scaling, because a value above 1 would spill into the neighbouring
// channel's bits. The added 0.5 rounds to nearest: 0.5 becomes 127.5 + 0.5 = 128.
ImU32 packColor(const Color& c) {
  auto ch = [](float v) { return static_cast<ImU32>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
  return IM_COL32(ch(c.r), ch(c.g), ch(c.b), ch(c.a));
}

/// Paints into an ImGui draw list; flips our y-up screen to ImGui's y-down.
class DrawListPainter final : public UiPainter {
 public:
  DrawListPainter(ImDrawList& dl, ImFont* font, ImTextureID atlas, float screenHeight)
      : dl_(dl), font_(font), atlas_(atlas), h_(screenHeight) {}

  void triangles(const std::vector<UiVertex>& v, const std::vector<std::uint16_t>& idx, std::uintptr_t texture) override {
    if (v.empty() || idx.empty()) return;
    const bool plain = texture == kUiPlainColor;
    // Plain shapes keep the atlas bound and sample its white pixel, so they can share a draw
    // command with atlas sprites instead of forcing a texture change.
    const ImTextureID tex = plain || texture == kUiAtlas ? atlas_ : reinterpret_cast<ImTextureID>(texture);
    const ImVec2 white = ImGui::GetFontTexUvWhitePixel();
    dl_.PushTextureID(tex);
    dl_.PrimReserve(static_cast<int>(idx.size()), static_cast<int>(v.size()));
    // Read after PrimReserve, which may start a new vertex offset and reset the running index to
    // 0. The caller's indices count from its own first vertex: with 100 vertices already in the
    // list, index 2 is written as 102.
    const auto base = static_cast<ImDrawIdx>(dl_._VtxCurrentIdx);
    for (std::uint16_t i : idx) dl_.PrimWriteIdx(static_cast<ImDrawIdx>(base + i));
    // Texture coordinates are the texture's own, so they need no flip.
    for (const UiVertex& p : v)
      dl_.PrimWriteVtx(ImVec2(p.position.x, h_ - p.position.y), plain ? white : ImVec2(p.uv.x, p.uv.y),
                       packColor(p.color));
    dl_.PopTextureID();
  }

  void text(Vec2 topLeft, float pixelSize, Color color, std::string_view s) override {
    if (s.empty() || color.a <= 0) return;
    dl_.AddText(font_, pixelSize, ImVec2(topLeft.x, h_ - topLeft.y), packColor(color), s.data(), s.data() + s.size());
  }

  Vec2 measureText(std::string_view s, float pixelSize) const override {
    // No width limit and a wrap width of 0, so the text is measured as a single unwrapped line.
    const ImVec2 size = font_->CalcTextSizeA(pixelSize, FLT_MAX, 0, s.data(), s.data() + s.size());
    return {size.x, size.y};
  }

  void pushClip(const UiRect& r) override {
    // ImGui wants the upper-left and lower-right corners with y down: on a 600 pixel high screen,
    // y 100 with height 50 becomes 450 to 500. The last argument intersects the rectangle with the
    // clip already in force.
    dl_.PushClipRect(ImVec2(r.x, h_ - (r.y + r.height)), ImVec2(r.x + r.width, h_ - r.y), true);
  }
  void popClip() override { dl_.PopClipRect(); }

 private:
  ImDrawList& dl_;
  ImFont* font_;
  ImTextureID atlas_;
  float h_;
};

}  // namespace

struct UiRenderer::Impl {
  ImGuiContext* context = nullptr;
  ImFont* font = nullptr;
  std::uint64_t spriteGeneration = ~0ull;
  // Set when the atlas has been rebuilt but not uploaded. It stays set through builds without GL,
  // so the first build after initGl uploads it.
  bool atlasDirty = true;
  ImGuiGl gl;
  bool glFailed = false;

  Impl() {
    ImGuiContext* previous = ImGui::GetCurrentContext();
    context = ImGui::CreateContext();
    ImGui::SetCurrentContext(context);
    ImGuiIO& io = ImGui::GetIO();
    // Null file names keep ImGui from writing its settings and log files.
    io.IniFilename = nullptr;
    io.LogFilename = nullptr;
    io.BackendRendererName = "zedline-ui";
    // Lets one list hold more vertices than 16-bit indices can address; initGl takes the flag back
    // when the GL version cannot support it.
    io.BackendFlags |= ImGuiBackendFlags_RendererHasVtxOffset;
    if (previous) ImGui::SetCurrentContext(previous);
  }
  ~Impl() { ImGui::DestroyContext(context); }

  // Needs this renderer's context to be current and must run before NewFrame, since it replaces
  // the font the frame draws with. The null font forces the first build whatever the generation
  // is.
  void refreshAtlas() {
    if (spriteGeneration == Sprite::fileGeneration() && font) return;
    spriteGeneration = Sprite::fileGeneration();
    font = UiAtlas::build(*ImGui::GetIO().Fonts);
    atlasDirty = true;
  }
};

UiRenderer::UiRenderer() : impl_(std::make_unique<Impl>()) {}
UiRenderer::~UiRenderer() = default;

bool UiRenderer::initGl() {
  if (impl_->glFailed) return false;
  if (impl_->gl.ready()) return true;
  if (!impl_->gl.init()) {
    // A failure is remembered, so later frames return at once instead of trying again.
    impl_->glFailed = true;
    return false;
  }
  ImGuiContext* previous = ImGui::GetCurrentContext();
  ImGui::SetCurrentContext(impl_->context);
  // Without a base vertex (ES 3.0) every list must stay within 16-bit indices.
  if (!impl_->gl.baseVertex()) ImGui::GetIO().BackendFlags &= ~ImGuiBackendFlags_RendererHasVtxOffset;
  ImGui::SetCurrentContext(previous);
  return true;
}

UiDrawStats UiRenderer::build(const UiTree& tree, Vec2 screen, const std::vector<std::function<void()>>& overlays) {
  ImGuiContext* previous = ImGui::GetCurrentContext();
  ImGui::SetCurrentContext(impl_->context);
  impl_->refreshAtlas();
  ImGuiIO& io = ImGui::GetIO();
  if (impl_->atlasDirty && impl_->gl.ready()) {
    unsigned char* px = nullptr;
    int w = 0, h = 0;
    io.Fonts->GetTexDataAsRGBA32(&px, &w, &h);
    io.Fonts->SetTexID(reinterpret_cast<ImTextureID>(impl_->gl.uploadAtlas(px, w, h)));
    impl_->atlasDirty = false;
  }
  io.DisplaySize = ImVec2(std::max(screen.x, 1.0f), std::max(screen.y, 1.0f));
  // ImGui requires a time step above 0, so a frame with no elapsed time is given a tiny one.
  io.DeltaTime = std::max(time().unscaledDelta(), 1e-4f);
  ImGui::NewFrame();

  UiDrawStats stats;
  // The background list lies behind every ImGui window, so overlay windows cover the widgets.
  ImDrawList& dl = *ImGui::GetBackgroundDrawList();
  DrawListPainter painter(dl, impl_->font, io.Fonts->TexID, screen.y);
  bool clipping = false;
  UiRect clip;
  for (const UiItem& item : tree.items()) {
    PaintArgs args;
    if (item.alpha <= 0 || !tree.paintArgs(item, args)) continue;
    // At most one clip is pushed at a time, and it changes only when the next painted item needs
    // another. Two neighbours with the same clip followed by an unclipped item cost one push and
    // one pop.
    if (item.clipped != clipping || (item.clipped && !(item.clip == clip))) {
      if (clipping) painter.popClip();
      if (item.clipped) painter.pushClip(item.clip);
      clipping = item.clipped;
      clip = item.clip;
    }
    item.graphic->paint(painter, args);
    ++stats.graphics;
  }
  if (clipping) painter.popClip();
  for (const auto& fn : overlays) fn();

  ImGui::Render();
  const ImDrawData* data = ImGui::GetDrawData();
  // These totals include what the overlays drew, whereas graphics counts painted widgets alone.
  for (int n = 0; data && n < data->CmdListsCount; ++n) {
    stats.vertices += data->CmdLists[n]->VtxBuffer.Size;
    stats.indices += data->CmdLists[n]->IdxBuffer.Size;
    stats.commands += data->CmdLists[n]->CmdBuffer.Size;
  }
  ImGui::SetCurrentContext(previous);
  return stats;
}

void UiRenderer::submit() {
  if (!impl_->gl.ready()) return;
  ImGuiContext* previous = ImGui::GetCurrentContext();
  ImGui::SetCurrentContext(impl_->context);
  impl_->gl.render(ImGui::GetDrawData());
  ImGui::SetCurrentContext(previous);
}

}  // namespace eng
