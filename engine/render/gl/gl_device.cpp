// Executing a frame with GL: passes, sky, instanced batches, billboards, UI.
#include "engine/render/gl/gl_device.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <stdexcept>

#include "engine/core/log.h"
#include "engine/render/gl/gl_shaders.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/sky.h"
#include "engine/render/texture.h"

namespace engine {

namespace {
// Draws a RenderFrame with GL and keeps the GL copies of meshes and textures that this needs.
// Render uploads the frame's instances and billboards once, runs the passes under the UI, into the
// screen, a render target or a smaller scene target, then draws the UI and the passes over it.
// MeshFor, TextureFor and TargetFor create or refresh GL objects on first use, keyed by resource
// id, and Sweep frees those whose owner is gone. GL state carries over between steps, so each step
// sets what it depends on. The context must be current for construction, use and destruction.
constexpr GLuint kInstanceAttrib = 4;
// Frames between two calls of Sweep; at 60 frames a second that is one sweep every five seconds.
constexpr uint64_t kSweepEvery = 300;
// The baked cloud cover: a full turn of azimuth by the band's elevations. Enough
// texels that the finest octave's cells span many of them and a linear lookup
// stays within a level or two of the per-pixel noise even on a tall screen.
constexpr int kCloudWidth = 2048;
// At one byte a texel the cover takes 2048 x 256 = 524288 bytes, and it is drawn once, not per
// frame.
constexpr int kCloudHeight = 256;
// Half the size on both axes already leaves a quarter of the pixels to shade.
constexpr float kMinRenderScale = 0.5f;

// With a buffer bound, GL reads the pointer argument of attribute and index calls as a byte offset
// into that buffer; this makes the cast.
const void* Offset(size_t bytes) { return reinterpret_cast<const void*>(bytes); }

// Replaces the buffer's contents from offset 0, reallocating only when they no longer fit, with
// half as much again to spare. Needing 1000 bytes allocates 1500, a later 1400 reuses them, and
// 1600 allocates 2400. The capacity never shrinks, and needed == 0 uploads nothing. The buffer is
// left bound to target, which for an element array buffer also records it in the bound vertex
// array.
void Grow(const gl::Api& gl, GLenum target, GLuint buffer, size_t& capacity, size_t needed,
          const void* data) {
  gl.BindBuffer(target, buffer);
  if (needed > capacity) {
    capacity = needed + needed / 2;
    gl.BufferData(target, static_cast<GLsizeiptr>(capacity), nullptr, GL_STREAM_DRAW);
  }
  if (needed) gl.BufferSubData(target, 0, static_cast<GLsizeiptr>(needed), data);
}
}  // namespace

// Loads the entry points first, as the rest of the setup calls through them, then links the common
// programs and creates the shared buffers and vertex arrays. Throws when the loader is null, an
// entry point is absent or a shader fails to build.
GlDevice::GlDevice(gl::ProcLoader loader) {
  std::string missing;
  // A null loader short-circuits before Load, so missing is still empty and the message says "a
  // loader" instead of listing names.
  if (!loader || !api_.Load(loader, &missing))
    throw std::runtime_error("GL: the context lacks " + (missing.empty() ? std::string("a loader") : missing));
  const char* version = reinterpret_cast<const char*>(api_.GetString(GL_VERSION));
  const char* renderer = reinterpret_cast<const char*>(api_.GetString(GL_RENDERER));
  description_ = std::string(version ? version : "?") + " / " + (renderer ? renderer : "?");

  sky_ = Link(gl::shaders::kSkyVertex, gl::shaders::kSkyFragment, "sky");
  // A sampler uniform holds a texture unit number and keeps it for the life of the program, so it
  // is set once here. Uniform calls act on the program in use, hence the UseProgram before each.
  api_.UseProgram(sky_.id);
  api_.Uniform1i(sky_.U(kCloudCover), 0);
  billboard_ = Link(gl::shaders::kBillboardVertex, gl::shaders::kBillboardFragment, "billboard");
  ui_ = Link(gl::shaders::kUiVertex, gl::shaders::kUiFragment, "ui");
  // The commonest kinds up front, so the first frames do not stop to link them.
  MeshProgram(kMeshLit | kMeshFog);
  MeshProgram(kMeshFog);
  api_.UseProgram(billboard_.id);
  api_.Uniform1i(billboard_.U(kTexture), 0);
  api_.UseProgram(ui_.id);
  api_.Uniform1i(ui_.U(kImage), 0);
  api_.Uniform1i(ui_.U(kGlyphs), 1);
  api_.UseProgram(0);

  // Has no attributes enabled. Full-target draws bind it and issue three vertices whose positions
  // the vertex shader must work out by itself; a core profile refuses to draw with no vertex array
  // bound.
  api_.GenVertexArrays(1, &emptyVao_);
  api_.GenBuffers(1, &instanceVbo_);
  api_.GenBuffers(1, &billboardVbo_);

  // The billboard corner quad.
  const float corners[] = {-0.5f, -0.5f, 0.5f, -0.5f, 0.5f, 0.5f, -0.5f, -0.5f, 0.5f, 0.5f, -0.5f, 0.5f};
  // Attribute 0 advances per vertex through these six corners, two triangles of a unit square
  // around the origin. DrawBillboards adds the per-instance attributes 1 to 3 to this same vertex
  // array.
  api_.GenVertexArrays(1, &quadVao_);
  api_.BindVertexArray(quadVao_);
  api_.GenBuffers(1, &quadVbo_);
  api_.BindBuffer(GL_ARRAY_BUFFER, quadVbo_);
  api_.BufferData(GL_ARRAY_BUFFER, sizeof(corners), corners, GL_STATIC_DRAW);
  api_.EnableVertexAttribArray(0);
  api_.VertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 8, Offset(0));

  api_.GenVertexArrays(1, &uiVao_);
  api_.BindVertexArray(uiVao_);
  api_.GenBuffers(1, &uiVbo_);
  api_.GenBuffers(1, &uiIbo_);
  api_.BindBuffer(GL_ARRAY_BUFFER, uiVbo_);
  // The element buffer binding is part of the vertex array's state, so it has to be made while
  // uiVao_ is bound. The array buffer binding is not; it is captured by each VertexAttribPointer
  // call below.
  api_.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, uiIbo_);
  const GLsizei s = sizeof(UiVertex);
  api_.EnableVertexAttribArray(0);
  api_.VertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, s, Offset(offsetof(UiVertex, x)));
  api_.EnableVertexAttribArray(1);
  api_.VertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, s, Offset(offsetof(UiVertex, u)));
  api_.EnableVertexAttribArray(2);
  // Four bytes normalised to 0..1, so 255 reaches the shader as 1.0.
  api_.VertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, s, Offset(offsetof(UiVertex, color)));
  api_.EnableVertexAttribArray(3);
  api_.VertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, s, Offset(offsetof(UiVertex, localX)));
  api_.EnableVertexAttribArray(4);
  // Three floats are read starting at halfWidth, so the two members after it in UiVertex belong to
  // this attribute and must stay next to it.
  api_.VertexAttribPointer(4, 3, GL_FLOAT, GL_FALSE, s, Offset(offsetof(UiVertex, halfWidth)));
  api_.EnableVertexAttribArray(5);
  api_.VertexAttribPointer(5, 1, GL_FLOAT, GL_FALSE, s, Offset(offsetof(UiVertex, mode)));
  api_.BindVertexArray(0);

  // One white texel that TextureFor returns when there is no usable image, so a program that
  // samples a texture still has a valid one bound.
  const uint8_t whitePixel[4] = {255, 255, 255, 255};
  api_.GenTextures(1, &white_);
  api_.BindTexture(GL_TEXTURE_2D, white_);
  api_.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, whitePixel);
  api_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  api_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  Log::Info("GL: " + description_);
}

// Deletes through api_, so the context has to be current still. Objects made on demand are tested
// for zero first, because a run may never have needed them.
GlDevice::~GlDevice() {
  for (auto& [id, m] : meshes_) {
    api_.DeleteVertexArrays(1, &m.vao);
    api_.DeleteBuffers(1, &m.vbo);
    api_.DeleteBuffers(1, &m.ibo);
  }
  for (auto& [id, t] : textures_) {
    api_.DeleteTextures(1, &t.texture);
    if (t.fbo) api_.DeleteFramebuffers(1, &t.fbo);
    if (t.depth) api_.DeleteRenderbuffers(1, &t.depth);
  }
  GLuint buffers[] = {instanceVbo_, quadVbo_, billboardVbo_, uiVbo_, uiIbo_};
  api_.DeleteBuffers(5, buffers);
  GLuint vaos[] = {emptyVao_, quadVao_, uiVao_};
  api_.DeleteVertexArrays(3, vaos);
  api_.DeleteTextures(1, &white_);
  if (cloudCover_) api_.DeleteTextures(1, &cloudCover_);
  if (sceneFbo_) {
    api_.DeleteFramebuffers(1, &sceneFbo_);
    api_.DeleteTextures(1, &sceneColor_);
    api_.DeleteRenderbuffers(1, &sceneDepth_);
  }
  for (Program& p : meshKinds_)
    if (p.id) api_.DeleteProgram(p.id);
  for (Program* p : {&sky_, &billboard_, &ui_, &skyReference_, &stretch_})
    if (p->id) api_.DeleteProgram(p->id);
}

// Compiles one stage from three strings: header, defines, body. The #version line has to come
// before any other code, which is why the defines cannot lead. The ES header also sets a float
// precision, since ES fragment shaders have no default one. On failure the shader is deleted and
// the driver's log goes into the exception.
GLuint GlDevice::Compile(GLenum type, const char* defines, const char* body, const char* what) {
  const char* header = api_.isEs ? "#version 300 es\nprecision highp float;\nprecision highp int;\n"
                                 : "#version 330 core\n";
  const char* parts[] = {header, defines, body};
  GLuint sh = api_.CreateShader(type);
  // A null length array tells GL that each part ends at its terminating zero.
  api_.ShaderSource(sh, 3, parts, nullptr);
  api_.CompileShader(sh);
  GLint ok = 0;
  api_.GetShaderiv(sh, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[2048] = {0};
    api_.GetShaderInfoLog(sh, sizeof(log) - 1, nullptr, log);
    api_.DeleteShader(sh);
    throw std::runtime_error(std::string("GL: the ") + what + " shader does not compile: " + log);
  }
  return sh;
}

// Builds a program from two stages that share the same defines, then looks up the location of each
// known uniform so that drawing never searches by name. The caller owns the returned program id.
GlDevice::Program GlDevice::Link(const char* vs, const char* fs, const char* what, const char* defines) {
  GLuint v = Compile(GL_VERTEX_SHADER, defines, vs, what);
  GLuint f = Compile(GL_FRAGMENT_SHADER, defines, fs, what);
  Program p;
  p.id = api_.CreateProgram();
  api_.AttachShader(p.id, v);
  api_.AttachShader(p.id, f);
  api_.LinkProgram(p.id);
  // A shader attached to a program is only marked for deletion, so these calls leave the program
  // working and the stages go away along with it.
  api_.DeleteShader(v);
  api_.DeleteShader(f);
  GLint ok = 0;
  api_.GetProgramiv(p.id, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[2048] = {0};
    api_.GetProgramInfoLog(p.id, sizeof(log) - 1, nullptr, log);
    throw std::runtime_error(std::string("GL: the ") + what + " program does not link: " + log);
  }
  // The order must match the Uniform enum, which indexes loc; a new uniform goes at the same place
  // in both.
  static const char* const kNames[kUniformCount] = {
      "uView",      "uProj",        "uCameraPos",  "uBendForward", "uBendRight",   "uBend",
      "uBendOn",    "uFog",         "uFogColor",   "uTexture",     "uColor",       "uCutoff",
      "uTowardLight", "uLightColor", "uAmbient",   "uInvViewProj", "uTop",         "uHorizon",
      "uBottom",    "uCloudColor",  "uRotation",   "uClouds",      "uBandTop",     "uViewRight",
      "uViewUp",    "uScreen",      "uImage",      "uGlyphs",      "uCloudCover"};
  // A uniform that a program does not have, or that its compiler dropped, yields -1, and GL
  // ignores uniform calls to location -1. This lets the draw code set the same uniforms on every
  // mesh variant without asking which ones it kept.
  for (int u = 0; u < kUniformCount; ++u) p.loc[u] = api_.GetUniformLocation(p.id, kNames[u]);
  return p;
}

// Returns the mesh program for a set of kMesh flags, linking it on first use; an id of 0 marks a
// variant not linked yet. Each flag becomes a define, so kMeshLit | kMeshFog compiles the shared
// source with LIT and FOG. Linking changes the program in use, so a caller must call UseProgram
// afterwards. The reference points into meshKinds_, so the same kind gives the same address, which
// DrawBatches relies on to spot a change of program.
GlDevice::Program& GlDevice::MeshProgram(unsigned kind) {
  Program& p = meshKinds_[kind % kMeshKinds];
  if (p.id) return p;
  std::string defines;
  if (kind & kMeshTextured) defines += "#define TEXTURED\n";
  if (kind & kMeshCutoff) defines += "#define CUTOFF\n";
  if (kind & kMeshLit) defines += "#define LIT\n";
  if (kind & kMeshFog) defines += "#define FOG\n";
  p = Link(gl::shaders::kMeshVertex, gl::shaders::kMeshFragment, "mesh", defines.c_str());
  api_.UseProgram(p.id);
  api_.Uniform1i(p.U(kTexture), 0);
  return p;
}

// Returns the GL copy of a mesh, creating its vertex array and buffers the first time its id is
// seen and uploading again whenever the mesh's version differs from the stored one. It may leave
// another vertex array and array buffer bound, so callers bind their own afterwards.
GlDevice::GpuMesh& GlDevice::MeshFor(const Mesh& mesh) {
  GpuMesh& g = meshes_[mesh.ResourceId()];
  if (g.vao == 0) {
    g.owner = mesh.weak_from_this();
    // A mesh with no shared owner gives an empty weak pointer, which looks the same as one whose
    // owner has died. The flag records which it was, so that Sweep does not free a mesh still in
    // use.
    g.owned = !g.owner.expired();
    api_.GenVertexArrays(1, &g.vao);
    api_.GenBuffers(1, &g.vbo);
    api_.GenBuffers(1, &g.ibo);
    api_.BindVertexArray(g.vao);
    api_.BindBuffer(GL_ARRAY_BUFFER, g.vbo);
    api_.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
    const GLsizei s = sizeof(Vertex);
    api_.EnableVertexAttribArray(0);
    api_.VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, s, Offset(offsetof(Vertex, position)));
    api_.EnableVertexAttribArray(1);
    api_.VertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, s, Offset(offsetof(Vertex, normal)));
    api_.EnableVertexAttribArray(2);
    api_.VertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, s, Offset(offsetof(Vertex, uv)));
    api_.EnableVertexAttribArray(3);
    api_.VertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, s, Offset(offsetof(Vertex, color)));
    // Attributes 4 to 8 hold the per-instance data and advance once per instance. They have no
    // pointer yet: DrawBatches sets it for each batch, because it depends on the batch's first
    // instance.
    for (GLuint i = 0; i < 5; ++i) {
      api_.EnableVertexAttribArray(kInstanceAttrib + i);
      api_.VertexAttribDivisor(kInstanceAttrib + i, 1);
    }
  }
  if (g.version != mesh.Version()) {
    // Bound before the index upload, because binding an element buffer changes whichever vertex
    // array is current. The attribute pointers set at creation stay valid, as the buffer names do
    // not change.
    api_.BindVertexArray(g.vao);
    api_.BindBuffer(GL_ARRAY_BUFFER, g.vbo);
    api_.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.Vertices().size() * sizeof(Vertex)),
                    mesh.Vertices().data(), GL_STATIC_DRAW);
    api_.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
    api_.BufferData(GL_ELEMENT_ARRAY_BUFFER,
                    static_cast<GLsizeiptr>(mesh.Indices().size() * sizeof(uint32_t)),
                    mesh.Indices().data(), GL_STATIC_DRAW);
    g.indexCount = static_cast<GLsizei>(mesh.Indices().size());
    g.version = mesh.Version();
  }
  return g;
}

// Returns the texture name to sample for t, uploading whatever has changed since the last call. An
// upload goes through the active texture unit, so callers select the unit first. Callers also bind
// the returned name themselves, since the white fallback and a ready render target come back
// without being bound.
GLuint GlDevice::TextureFor(const Texture* t) {
  if (!t || t->Width() == 0 || t->Height() == 0) return white_;
  // A render target's pixels are produced by GL, so there is nothing to upload from the Texture.
  if (t->IsRenderTarget()) {
    GpuTexture* g = TargetFor(*t);
    return g ? g->texture : white_;
  }
  GpuTexture& g = textures_[t->ResourceId()];
  const GLenum format = t->Format() == TextureFormat::RGBA8 ? GL_RGBA : GL_RED;
  const GLint internal = t->Format() == TextureFormat::RGBA8 ? GL_RGBA8 : GL_R8;
  // Rows are packed tightly. With GL's default alignment of 4, a one-channel image 5 texels wide
  // would be read as 8 bytes a row and come out skewed.
  api_.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
  bool uploaded = false;
  if (g.texture == 0) {
    g.owner = t->weak_from_this();
    g.owned = !g.owner.expired();
    api_.GenTextures(1, &g.texture);
  }
  api_.BindTexture(GL_TEXTURE_2D, g.texture);
  // A new version or size sends the whole image and its sampling settings. Filter and wrap are
  // passed to GL here alone, so a change to either arrives with the next full upload.
  if (g.version != t->Version() || g.width != t->Width() || g.height != t->Height()) {
    api_.TexImage2D(GL_TEXTURE_2D, 0, internal, t->Width(), t->Height(), 0, format, GL_UNSIGNED_BYTE,
                    t->Pixels().data());
    const bool mip = t->filter == TextureFilter::Mipmapped;
    const GLint mag = t->filter == TextureFilter::Nearest ? GL_NEAREST : GL_LINEAR;
    // The mipmapped minifying filter blends between levels; magnifying has no smaller level to
    // use, so mag is plain linear in that case.
    const GLint min = mip ? GL_LINEAR_MIPMAP_LINEAR : mag;
    const GLint wrap = t->wrap == TextureWrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    api_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, min);
    api_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, mag);
    api_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    api_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    g.version = t->Version();
    g.width = t->Width();
    g.height = t->Height();
    uploaded = true;
  } else if (t->HasChangedRows()) {
    int y0 = t->ChangedRowsBegin(), y1 = t->ChangedRowsEnd();
    // Sends full-width rows y0 up to but not including y1. For a 256-wide RGBA8 image with rows 10
    // to 14 changed, src starts 10 * 256 * 4 = 10240 bytes in and 4 rows are sent.
    const uint8_t* src = t->Pixels().data() + static_cast<size_t>(y0) * t->Width() * t->BytesPerPixel();
    api_.TexSubImage2D(GL_TEXTURE_2D, 0, 0, y0, t->Width(), y1 - y0, format, GL_UNSIGNED_BYTE, src);
    uploaded = true;
  }
  // Needed after a partial upload too, or the smaller levels would go on showing the old rows.
  if (uploaded && t->filter == TextureFilter::Mipmapped) api_.GenerateMipmap(GL_TEXTURE_2D);
  // The pending rows have been sent, alone or within the full image; leaving them marked would
  // send them again on every use.
  t->ClearChangedRows();
  return g.texture;
}

// Gives a render-target texture its colour texture, depth buffer and framebuffer. While the size
// stays the same the existing objects are returned untouched; a new size allocates new storage
// under the same names, which drops the old contents.
GlDevice::GpuTexture* GlDevice::TargetFor(const Texture& t) {
  GpuTexture& g = textures_[t.ResourceId()];
  if (g.fbo && g.width == t.Width() && g.height == t.Height()) return &g;
  if (!g.fbo) {
    g.owner = t.weak_from_this();
    g.owned = !g.owner.expired();
    api_.GenTextures(1, &g.texture);
    api_.GenFramebuffers(1, &g.fbo);
    api_.GenRenderbuffers(1, &g.depth);
  }
  g.width = t.Width();
  g.height = t.Height();
  api_.BindTexture(GL_TEXTURE_2D, g.texture);
  api_.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, g.width, g.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  // GL's default minifying filter expects mipmaps, and a texture with one level would count as
  // incomplete when sampled, so a filter without mipmaps is set.
  api_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  api_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  api_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  api_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  api_.BindRenderbuffer(GL_RENDERBUFFER, g.depth);
  api_.RenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, g.width, g.height);
  api_.BindFramebuffer(GL_FRAMEBUFFER, g.fbo);
  api_.FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, g.texture, 0);
  api_.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, g.depth);
  if (api_.CheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
    Log::Error(LogLine("GL: render target ", t.Name(), " (", g.width, "x", g.height, ") is not usable"));
    api_.BindFramebuffer(GL_FRAMEBUFFER, 0);
    return nullptr;
  }
  api_.BindFramebuffer(GL_FRAMEBUFFER, 0);
  return &g;
}

// Frees the GL objects of meshes and textures whose last shared owner has gone. The weak pointers
// keep nothing alive, so the GL copy simply outlives its resource until the next sweep.
void GlDevice::Sweep() {
  for (auto it = meshes_.begin(); it != meshes_.end();) {
    // A mesh not held by a shared pointer is kept: ids are never reused.
    if (it->second.owned && it->second.owner.expired()) {
      api_.DeleteVertexArrays(1, &it->second.vao);
      api_.DeleteBuffers(1, &it->second.vbo);
      api_.DeleteBuffers(1, &it->second.ibo);
      // erase returns the next entry, so the iterator advances in just one of the two branches.
      it = meshes_.erase(it);
    } else {
      ++it;
    }
  }
  for (auto it = textures_.begin(); it != textures_.end();) {
    if (it->second.owned && it->second.owner.expired()) {
      api_.DeleteTextures(1, &it->second.texture);
      if (it->second.fbo) api_.DeleteFramebuffers(1, &it->second.fbo);
      if (it->second.depth) api_.DeleteRenderbuffers(1, &it->second.depth);
      it = textures_.erase(it);
    } else {
      ++it;
    }
  }
}

// Counts a draw call for the statistics and issues nothing itself; it is called right after each
// real draw of the frame.
void GlDevice::Draw() { ++stats_.drawCalls; }

// Draws one frame to the default framebuffer. Uploads and cloud baking come first, then the passes
// under the UI, the stretch or black clear if needed, the UI and the passes over it. The counters
// restart here, so they describe the latest frame alone.
void GlDevice::Render(const RenderFrame& frame) {
  stats_ = RenderStats{};
  stats_.instances = static_cast<uint32_t>(frame.instances.size());
  if (++frames_ % kSweepEvery == 0) Sweep();

  // All passes share this one upload; their batches pick ranges out of it by firstInstance.
  Grow(api_, GL_ARRAY_BUFFER, instanceVbo_, instanceCapacity_, frame.instances.size() * sizeof(InstanceData),
       frame.instances.data());
  Grow(api_, GL_ARRAY_BUFFER, billboardVbo_, billboardCapacity_,
       frame.billboards.size() * sizeof(BillboardInstance), frame.billboards.data());

  api_.FrontFace(GL_CW);  // outward faces wind clockwise once the view mirrors z
  api_.CullFace(GL_BACK);
  // Less-or-equal matters to the sky, which is drawn at the far plane: its depth of 1 must pass
  // against a cleared depth of 1.
  api_.DepthFunc(GL_LEQUAL);

  bool screenCleared = false, screenPasses = false, sky = false;
  for (const CameraPass& p : frame.passes) {
    if (!p.target && p.clear != ClearFlags::Nothing) screenCleared = true;
    if (!p.target && !p.overUi) screenPasses = true;
    if (p.drawSky) sky = true;
  }
  // Done before any pass, because baking changes the framebuffer, the viewport and the program.
  if (sky && !cloudCover_) BakeClouds();

  // Below scale 1 the screen's 3D passes go to the scene target, which starts from
  // black as the screen does, and is stretched over the screen before the UI.
  const bool scaled = renderScale_ < 1 && screenPasses &&
                      SceneTarget(std::max(1, static_cast<int>(frame.width * renderScale_ + 0.5f)),
                                  std::max(1, static_cast<int>(frame.height * renderScale_ + 0.5f)));
  stats_.sceneWidth = scaled ? sceneWidth_ : frame.width;
  stats_.sceneHeight = scaled ? sceneHeight_ : frame.height;
  if (scaled) {
    api_.BindFramebuffer(GL_FRAMEBUFFER, sceneFbo_);
    api_.Viewport(0, 0, sceneWidth_, sceneHeight_);
    // A clear obeys the colour mask, depth mask and scissor rectangle, so all three are reset
    // before it.
    api_.ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    api_.DepthMask(GL_TRUE);
    api_.Disable(GL_SCISSOR_TEST);
    api_.ClearColor(0, 0, 0, 1);
    api_.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }
  // Passes run in the order of the frame's list, so one that fills a render target has to stand
  // before the pass that samples it. Those with their own target keep their full size at any
  // render scale.
  for (const CameraPass& p : frame.passes)
    if (!p.overUi) DrawPass(frame, p, scaled && !p.target);

  api_.BindFramebuffer(GL_FRAMEBUFFER, 0);
  api_.Viewport(0, 0, frame.width, frame.height);
  if (scaled) {
    // Linked when first needed, so a run that stays at full scale never pays for it.
    if (!stretch_.id) {
      stretch_ = Link(gl::shaders::kFullTargetVertex, gl::shaders::kStretchFragment, "stretch");
      api_.UseProgram(stretch_.id);
      api_.Uniform1i(stretch_.U(kImage), 0);
    }
    api_.UseProgram(stretch_.id);
    // The stretch must replace each screen pixel, so the state left by the last pass that could
    // reject or blend fragments is switched off.
    api_.Disable(GL_SCISSOR_TEST);
    api_.Disable(GL_DEPTH_TEST);
    api_.Disable(GL_BLEND);
    api_.Disable(GL_CULL_FACE);
    api_.Disable(GL_POLYGON_OFFSET_FILL);
    api_.ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    api_.ActiveTexture(GL_TEXTURE0);
    api_.BindTexture(GL_TEXTURE_2D, sceneColor_);
    api_.BindVertexArray(emptyVao_);
    // Three vertices without buffers, one triangle meant to cover the whole target.
    api_.DrawArrays(GL_TRIANGLES, 0, 3);
    Draw();
  } else if (!screenCleared) {
    // With no camera on the screen, the screen still starts from black.
    api_.ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    api_.DepthMask(GL_TRUE);
    api_.Disable(GL_SCISSOR_TEST);
    api_.ClearColor(0, 0, 0, 1);
    api_.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }
  if (scaled) {
    // The passes drawn over the UI test depth against the screen's own buffer.
    api_.DepthMask(GL_TRUE);
    api_.Clear(GL_DEPTH_BUFFER_BIT);
  }
  DrawUi(frame);
  for (const CameraPass& p : frame.passes)
    if (p.overUi) DrawPass(frame, p, false);
  api_.BindFramebuffer(GL_FRAMEBUFFER, 0);
  api_.BindVertexArray(0);
}

// Clamps to 0.5..1: 0.3 becomes 0.5 and 1.7 becomes 1. The test is written negated because a
// comparison with NaN is false, which sends NaN to the minimum. The new scale takes effect at the
// next Render.
void GlDevice::SetRenderScale(float scale) {
  if (!(scale >= kMinRenderScale)) scale = kMinRenderScale;  // also not a number
  renderScale_ = std::min(scale, 1.0f);
}

// Makes sure the scene target exists at the given size and returns whether it can be drawn into.
// An unchanged size returns at once, so storage is allocated only when the window or the scale
// changes.
bool GlDevice::SceneTarget(int width, int height) {
  if (sceneFbo_ && sceneWidth_ == width && sceneHeight_ == height) return true;
  if (!sceneFbo_) {
    api_.GenFramebuffers(1, &sceneFbo_);
    api_.GenTextures(1, &sceneColor_);
    api_.GenRenderbuffers(1, &sceneDepth_);
  }
  sceneWidth_ = width;
  sceneHeight_ = height;
  api_.BindTexture(GL_TEXTURE_2D, sceneColor_);
  api_.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  api_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  api_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  api_.BindRenderbuffer(GL_RENDERBUFFER, sceneDepth_);
  api_.RenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
  api_.BindFramebuffer(GL_FRAMEBUFFER, sceneFbo_);
  api_.FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, sceneColor_, 0);
  api_.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, sceneDepth_);
  const bool ok = api_.CheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  api_.BindFramebuffer(GL_FRAMEBUFFER, 0);
  if (!ok) {
    // Draw at full size instead, and do not ask again every frame.
    Log::Error(LogLine("GL: the scene target (", width, "x", height, ") is not usable; drawing at full size"));
    // At scale 1 Render no longer asks for the target; a later SetRenderScale below 1 makes it try
    // again. The names go back to 0 so that such a try generates new ones and the destructor skips
    // them.
    renderScale_ = 1;
    api_.DeleteFramebuffers(1, &sceneFbo_);
    api_.DeleteTextures(1, &sceneColor_);
    api_.DeleteRenderbuffers(1, &sceneDepth_);
    sceneFbo_ = sceneColor_ = sceneDepth_ = 0;
    sceneWidth_ = sceneHeight_ = 0;
  }
  return ok;
}

// Draws the cloud cover into a one-channel texture, which the sky then samples instead of
// computing the noise per pixel. The program and framebuffer are temporary, and only cloudCover_
// stays. It is non-zero even when drawing fails, so Render bakes at most once.
void GlDevice::BakeClouds() {
  Program bake = Link(gl::shaders::kFullTargetVertex, gl::shaders::kCloudBakeFragment, "cloud bake");
  api_.GenTextures(1, &cloudCover_);
  api_.BindTexture(GL_TEXTURE_2D, cloudCover_);
  api_.TexImage2D(GL_TEXTURE_2D, 0, GL_R8, kCloudWidth, kCloudHeight, 0, GL_RED, GL_UNSIGNED_BYTE, nullptr);
  api_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  api_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  // A turn meets itself across u; the band's ends hold their edge rows.
  api_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
  api_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  GLuint fbo = 0;
  api_.GenFramebuffers(1, &fbo);
  api_.BindFramebuffer(GL_FRAMEBUFFER, fbo);
  api_.FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, cloudCover_, 0);
  if (api_.CheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE) {
    api_.Viewport(0, 0, kCloudWidth, kCloudHeight);
    api_.Disable(GL_SCISSOR_TEST);
    api_.Disable(GL_DEPTH_TEST);
    api_.Disable(GL_BLEND);
    api_.Disable(GL_CULL_FACE);
    api_.ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    api_.UseProgram(bake.id);
    // DrawSky passes the same constant to the sky program. The two must stay equal, or the baked
    // rows would stand for other elevations than the sky looks up.
    api_.Uniform1f(bake.U(kBandTop), kSkyCloudBandTop);
    api_.BindVertexArray(emptyVao_);
    api_.DrawArrays(GL_TRIANGLES, 0, 3);
  } else {
    // No clouds rather than no sky.
    Log::Error("GL: the cloud cover cannot be drawn into; the sky has no clouds");
    // The storage was allocated without data, so its contents are undefined until zeros are
    // written over them.
    const std::vector<uint8_t> clear(static_cast<size_t>(kCloudWidth) * kCloudHeight, 0);
    api_.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    api_.TexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, kCloudWidth, kCloudHeight, GL_RED, GL_UNSIGNED_BYTE, clear.data());
  }
  api_.BindFramebuffer(GL_FRAMEBUFFER, 0);
  api_.DeleteFramebuffers(1, &fbo);
  api_.DeleteProgram(bake.id);
}

// Draws one camera's view: choose the framebuffer, limit drawing to the pass's rectangle, clear,
// then opaque batches, sky, the remaining batches and billboards. The reference sky goes before
// the opaque batches instead, as it ignores depth and would paint over them.
void GlDevice::DrawPass(const RenderFrame& frame, const CameraPass& pass, bool toScene) {
  ++stats_.passes;
  Rect r = pass.pixelRect;
  if (pass.target) {
    GpuTexture* g = TargetFor(*pass.target);
    if (!g) return;
    api_.BindFramebuffer(GL_FRAMEBUFFER, g->fbo);
  } else if (toScene) {
    api_.BindFramebuffer(GL_FRAMEBUFFER, sceneFbo_);
    // The same part of the smaller target, its edges rounded alike so that passes
    // side by side still meet.
    const float sx = static_cast<float>(sceneWidth_) / static_cast<float>(frame.width);
    const float sy = static_cast<float>(sceneHeight_) / static_cast<float>(frame.height);
    // The edges are rounded, not the widths. With 1280 pixels scaled to 960, views that meet at x
    // = 427 both round 320.25 to 320, so the left one ends at the pixel where the right one
    // starts. Rounding the widths separately could leave a gap or an overlap.
    const float x0 = std::round(r.x * sx), y0 = std::round(r.y * sy);
    const float x1 = std::round((r.x + r.width) * sx), y1 = std::round((r.y + r.height) * sy);
    r = Rect{x0, y0, std::max(1.0f, x1 - x0), std::max(1.0f, y1 - y0)};
  } else {
    api_.BindFramebuffer(GL_FRAMEBUFFER, 0);
  }
  const GLint x = static_cast<GLint>(r.x), y = static_cast<GLint>(r.y);
  const GLsizei w = static_cast<GLsizei>(r.width), h = static_cast<GLsizei>(r.height);
  api_.Viewport(x, y, w, h);
  api_.Scissor(x, y, w, h);
  // A clear ignores the viewport, so it is the scissor that keeps this pass from wiping the views
  // beside it.
  api_.Enable(GL_SCISSOR_TEST);
  api_.ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  // Blended batches of an earlier pass may have left depth writes off, and the clear below would
  // then skip the depth buffer.
  api_.DepthMask(GL_TRUE);
  GLbitfield clear = 0;
  if (pass.clear == ClearFlags::Sky || pass.clear == ClearFlags::SolidColor) {
    Color c = pass.clearColor;
    // The horizon colour stands behind the sky, with the pass's own clear colour as the fallback.
    if (pass.clear == ClearFlags::Sky && frame.sky) c = frame.sky->GetColor("_HorizonColor", c);
    api_.ClearColor(c.r, c.g, c.b, c.a);
    clear |= GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT;
  } else if (pass.clear == ClearFlags::DepthOnly) {
    clear |= GL_DEPTH_BUFFER_BIT;
  }
  if (clear) api_.Clear(clear);
  if (pass.drawSky && referenceSky_) DrawSky(frame, pass, true);
  // Batch numbers count from the pass's firstBatch; those below opaqueBatchCount are the opaque
  // ones.
  DrawBatches(frame, pass, 0, pass.opaqueBatchCount);
  // Drawn after the opaque batches so that covered pixels are not shaded, and before the blended
  // ones so that they have the sky behind them to blend with.
  if (pass.drawSky && !referenceSky_) DrawSky(frame, pass, false);
  DrawBatches(frame, pass, pass.opaqueBatchCount, pass.batchCount);
  DrawBillboards(frame, pass);
  api_.Disable(GL_SCISSOR_TEST);
}

// Draws the sky over the pass's rectangle with one triangle, taking its colours from the frame's
// sky material. frame.sky must be set for any pass that has drawSky, as it is dereferenced without
// a test.
void GlDevice::DrawSky(const RenderFrame& frame, const CameraPass& pass, bool reference) {
  const Material& m = *frame.sky;
  Mat4 rot = pass.view;
  // Elements 12 to 14 are the translation in a column-major matrix. Dropping them leaves pure
  // rotation, so the sky turns with the camera but never comes nearer; the inverse then leads from
  // clip space back to world directions.
  rot.m[12] = rot.m[13] = rot.m[14] = 0;
  Mat4 inv = (pass.projection * rot).Inverse();
  if (reference && !skyReference_.id)
    skyReference_ = Link(gl::shaders::kSkyVertex, gl::shaders::kSkyReferenceFragment, "reference sky");
  Program& p = reference ? skyReference_ : sky_;
  api_.UseProgram(p.id);
  if (reference) {
    api_.Disable(GL_DEPTH_TEST);
  } else {
    // At the far plane: it passes only where the depth is still the clear's.
    api_.Enable(GL_DEPTH_TEST);
    api_.ActiveTexture(GL_TEXTURE0);
    api_.BindTexture(GL_TEXTURE_2D, cloudCover_);
  }
  // The sky leaves the depth buffer as it was, so whatever is drawn after it is tested against the
  // scene alone.
  api_.DepthMask(GL_FALSE);
  api_.Disable(GL_BLEND);
  api_.Disable(GL_CULL_FACE);
  api_.Disable(GL_POLYGON_OFFSET_FILL);
  api_.UniformMatrix4fv(p.U(kInvViewProj), 1, GL_FALSE, inv.m);
  auto color = [&](Uniform u, const char* key) {
    Color c = m.GetColor(key);
    api_.Uniform4f(p.U(u), c.r, c.g, c.b, c.a);
  };
  color(kTop, "_TopColor");
  color(kHorizon, "_HorizonColor");
  color(kBottom, "_BottomColor");
  color(kCloudColor, "_CloudColor");
  api_.Uniform1f(p.U(kRotation), m.GetFloat("_Rotation") * kDeg2Rad);
  api_.Uniform1f(p.U(kClouds), m.GetFloat("_Clouds", 0.6f));
  api_.Uniform1f(p.U(kBandTop), kSkyCloudBandTop);
  api_.BindVertexArray(emptyVao_);
  api_.DrawArrays(GL_TRIANGLES, 0, 3);
  Draw();
  ++stats_.triangles;
}

// Sets the camera, bend and fog uniforms that meshes and billboards share. Program p must be the
// one in use. It runs for every batch, not once per program, because the fog switch and the
// additive fog colour depend on the material.
void GlDevice::SetBendAndFog(Program& p, const RenderFrame& frame, const CameraPass& pass, bool fogOn,
                             bool additive) {
  api_.Uniform3f(p.U(kCameraPos), pass.position.x, pass.position.y, pass.position.z);
  api_.Uniform3f(p.U(kBendForward), pass.bendForward.x, pass.bendForward.y, pass.bendForward.z);
  api_.Uniform3f(p.U(kBendRight), pass.bendRight.x, pass.bendRight.y, pass.bendRight.z);
  api_.Uniform4f(p.U(kBend), frame.bend.horizontalBend, frame.bend.verticalBend, frame.bend.horizontalBias,
                 frame.bend.verticalBias);
  api_.Uniform1f(p.U(kBendOn), pass.bend ? 1.0f : 0.0f);
  api_.Uniform3f(p.U(kFog), frame.fog.start, frame.fog.end, fogOn ? 1.0f : 0.0f);
  // Added light fades to nothing in fog rather than to the fog colour.
  Color fc = additive ? Color::Black() : frame.fog.color;
  api_.Uniform3f(p.U(kFogColor), fc.r, fc.g, fc.b);
}

// Sets blending and depth writes for a batch. With a source alpha of 0.25, the blended modes other
// than Additive give 0.25 of the source plus 0.75 of what is there, while Additive adds 0.25 of
// the source and keeps the rest whole. Additive leaves the destination alpha alone; the other
// raises it towards 1.
void GlDevice::SetBlend(BlendMode mode, bool depthWrite) {
  if (mode == BlendMode::Opaque) {
    api_.Disable(GL_BLEND);
  } else {
    api_.Enable(GL_BLEND);
    if (mode == BlendMode::Additive)
      api_.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
    else
      api_.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  }
  api_.DepthMask(depthWrite ? GL_TRUE : GL_FALSE);
}

// Draws batches begin up to but not including end, counted from the pass's firstBatch, each as one
// instanced call. Per-pass uniforms are set only when the program changes, and per-material state
// for every batch.
void GlDevice::DrawBatches(const RenderFrame& frame, const CameraPass& pass, uint32_t begin, uint32_t end) {
  if (begin >= end) return;
  api_.Enable(GL_DEPTH_TEST);
  api_.ActiveTexture(GL_TEXTURE0);
  Program* current = nullptr;
  for (uint32_t i = begin; i < end; ++i) {
    const DrawBatch& b = frame.batches[pass.firstBatch + i];
    const Material& m = *b.material;
    const bool fogOn = pass.fog && m.receiveFog;
    const Texture* t = m.texture.get();
    const bool textured = t && t->Width() > 0 && t->Height() > 0;
    // An empty texture counts as none and an alphaCutoff of 0 turns the test off, so such
    // materials get the variant without that code.
    const unsigned kind = (textured ? kMeshTextured : 0u) | (m.alphaCutoff > 0 ? kMeshCutoff : 0u) |
                          (m.shader == ShaderKind::Lit ? kMeshLit : 0u) | (fogOn ? kMeshFog : 0u);
    Program& p = MeshProgram(kind);
    if (&p != current) {
      current = &p;
      api_.UseProgram(p.id);
      api_.UniformMatrix4fv(p.U(kView), 1, GL_FALSE, pass.view.m);
      api_.UniformMatrix4fv(p.U(kProj), 1, GL_FALSE, pass.projection.m);
      api_.Uniform3f(p.U(kTowardLight), frame.towardLight.x, frame.towardLight.y, frame.towardLight.z);
      api_.Uniform3f(p.U(kLightColor), frame.lightColor.r, frame.lightColor.g, frame.lightColor.b);
      api_.Uniform3f(p.U(kAmbient), frame.ambient.r, frame.ambient.g, frame.ambient.b);
    }
    SetBendAndFog(p, frame, pass, fogOn, m.blend == BlendMode::Additive);
    // Only opaque surfaces write depth. A blended one is tested against them but must not hide
    // what is drawn behind it later.
    SetBlend(m.blend, m.blend == BlendMode::Opaque);
    if (m.cullBackFaces)
      api_.Enable(GL_CULL_FACE);
    else
      api_.Disable(GL_CULL_FACE);
    if (m.decal) {
      api_.Enable(GL_POLYGON_OFFSET_FILL);
      // Negative values pull the decal towards the viewer in depth, so it wins against the surface
      // it lies on instead of flickering with it.
      api_.PolygonOffset(-1.0f, -4.0f);
    } else {
      api_.Disable(GL_POLYGON_OFFSET_FILL);
    }
    if (textured) api_.BindTexture(GL_TEXTURE_2D, TextureFor(t));
    api_.Uniform4f(p.U(kColor), m.color.r, m.color.g, m.color.b, m.color.a);
    api_.Uniform1f(p.U(kCutoff), m.alphaCutoff);
    GpuMesh& g = MeshFor(*b.mesh);
    api_.BindVertexArray(g.vao);
    // VertexAttribPointer captures the array buffer bound at that moment, and MeshFor may have
    // bound the mesh's own, so the instance buffer is bound again here.
    api_.BindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
    // GLES 3.0 has no base-instance draw, so the attribute pointers themselves move to the batch's
    // first instance. If InstanceData took 80 bytes, firstInstance 10 would give a base of 800 and
    // the four vectors at 800, 816, 832 and 848.
    const size_t base = static_cast<size_t>(b.firstInstance) * sizeof(InstanceData);
    const GLsizei s = sizeof(InstanceData);
    for (GLuint c = 0; c < 4; ++c)
      api_.VertexAttribPointer(kInstanceAttrib + c, 4, GL_FLOAT, GL_FALSE, s, Offset(base + c * 16));
    api_.VertexAttribPointer(kInstanceAttrib + 4, 4, GL_FLOAT, GL_FALSE, s,
                             Offset(base + offsetof(InstanceData, color)));
    api_.DrawElementsInstanced(GL_TRIANGLES, g.indexCount, GL_UNSIGNED_INT, nullptr,
                               static_cast<GLsizei>(b.instanceCount));
    Draw();
    // A mesh of 36 indices drawn 10 times adds 12 * 10 = 120 triangles.
    stats_.triangles += static_cast<uint32_t>(g.indexCount / 3) * b.instanceCount;
  }
  // Otherwise the offset of a last decal would also shift the billboards that follow.
  api_.Disable(GL_POLYGON_OFFSET_FILL);
}

// Draws the pass's billboards as instances of the corner quad, tested against the scene's depth
// but not writing it. The view's right and up vectors are handed to the shader, so one upload of
// billboards serves every camera.
void GlDevice::DrawBillboards(const RenderFrame& frame, const CameraPass& pass) {
  if (pass.billboardBatchCount == 0) return;
  api_.UseProgram(billboard_.id);
  api_.Enable(GL_DEPTH_TEST);
  api_.Disable(GL_CULL_FACE);
  api_.UniformMatrix4fv(billboard_.U(kView), 1, GL_FALSE, pass.view.m);
  api_.UniformMatrix4fv(billboard_.U(kProj), 1, GL_FALSE, pass.projection.m);
  api_.Uniform3f(billboard_.U(kViewRight), pass.viewRight.x, pass.viewRight.y, pass.viewRight.z);
  api_.Uniform3f(billboard_.U(kViewUp), pass.viewUp.x, pass.viewUp.y, pass.viewUp.z);
  api_.ActiveTexture(GL_TEXTURE0);
  api_.BindVertexArray(quadVao_);
  api_.BindBuffer(GL_ARRAY_BUFFER, billboardVbo_);
  const GLsizei s = sizeof(BillboardInstance);
  // Attribute 0 keeps stepping per corner, while these three step once per billboard. Their
  // pointers are set per batch, to the batch's first billboard.
  for (GLuint a = 1; a <= 3; ++a) {
    api_.EnableVertexAttribArray(a);
    api_.VertexAttribDivisor(a, 1);
  }
  for (uint32_t i = 0; i < pass.billboardBatchCount; ++i) {
    const BillboardBatch& b = frame.billboardBatches[pass.firstBillboardBatch + i];
    const Material& m = *b.material;
    SetBendAndFog(billboard_, frame, pass, pass.fog && m.receiveFog, m.blend == BlendMode::Additive);
    // A billboard is blended even when its material says opaque, so the clear parts of its image
    // do not show as a square.
    SetBlend(m.blend == BlendMode::Opaque ? BlendMode::Alpha : m.blend, false);
    api_.BindTexture(GL_TEXTURE_2D, TextureFor(m.texture.get()));
    api_.Uniform4f(billboard_.U(kColor), m.color.r, m.color.g, m.color.b, m.color.a);
    const size_t base = static_cast<size_t>(b.first) * sizeof(BillboardInstance);
    api_.VertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, s, Offset(base + offsetof(BillboardInstance, position)));
    api_.VertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, s, Offset(base + offsetof(BillboardInstance, color)));
    api_.VertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, s, Offset(base + offsetof(BillboardInstance, rotation)));
    api_.DrawArraysInstanced(GL_TRIANGLES, 0, 6, static_cast<GLsizei>(b.count));
    Draw();
    stats_.triangles += 2 * b.count;
  }
  api_.DepthMask(GL_TRUE);
}

// Draws the UI batches in list order over the finished scene, without depth, so later batches
// cover earlier ones. Sizes are those of the full frame, whatever the render scale.
void GlDevice::DrawUi(const RenderFrame& frame) {
  const UiDrawList& ui = frame.ui;
  if (ui.batches.empty()) return;
  api_.UseProgram(ui_.id);
  api_.Disable(GL_DEPTH_TEST);
  api_.DepthMask(GL_FALSE);
  api_.Disable(GL_CULL_FACE);
  api_.Enable(GL_BLEND);
  api_.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  api_.Uniform2f(ui_.U(kScreen), static_cast<float>(frame.width), static_cast<float>(frame.height));
  api_.BindVertexArray(uiVao_);
  // uiVao_ has to be bound by now: the second Grow binds the element buffer, which is recorded in
  // the current vertex array.
  Grow(api_, GL_ARRAY_BUFFER, uiVbo_, uiVertexCapacity_, ui.vertices.size() * sizeof(UiVertex),
       ui.vertices.data());
  Grow(api_, GL_ELEMENT_ARRAY_BUFFER, uiIbo_, uiIndexCapacity_, ui.indices.size() * sizeof(uint32_t),
       ui.indices.data());
  // The glyph atlas sits on unit 1 for all batches. The unit is selected before TextureFor, as an
  // upload binds to the active one; unit 0 is then made active again for the images of the
  // batches.
  api_.ActiveTexture(GL_TEXTURE1);
  api_.BindTexture(GL_TEXTURE_2D, TextureFor(ui.glyphAtlas));
  api_.ActiveTexture(GL_TEXTURE0);
  for (const UiBatch& b : ui.batches) {
    if (b.indexCount == 0) continue;
    if (b.clip) {
      api_.Enable(GL_SCISSOR_TEST);
      // The corner is cut to whole pixels and the size rounded, so a width of 99.6 clips at 100
      // and one of 99.4 at 99.
      api_.Scissor(static_cast<GLint>(b.clipRect.x), static_cast<GLint>(b.clipRect.y),
                   static_cast<GLsizei>(b.clipRect.width + 0.5f), static_cast<GLsizei>(b.clipRect.height + 0.5f));
    } else {
      api_.Disable(GL_SCISSOR_TEST);
    }
    api_.BindTexture(GL_TEXTURE_2D, TextureFor(b.texture));
    // The last argument is a byte offset into the index buffer: firstIndex 6 starts at byte 24.
    api_.DrawElements(GL_TRIANGLES, static_cast<GLsizei>(b.indexCount), GL_UNSIGNED_INT,
                      Offset(static_cast<size_t>(b.firstIndex) * sizeof(uint32_t)));
    Draw();
    stats_.triangles += b.indexCount / 3;
  }
  api_.Disable(GL_SCISSOR_TEST);
  api_.Disable(GL_BLEND);
  api_.DepthMask(GL_TRUE);
}

// Reads the default framebuffer back as RGBA, top row first, in width * height * 4 bytes. It has
// to run after Render and before the window swaps, since the back buffer's contents are undefined
// after a swap.
std::vector<uint8_t> GlDevice::ReadPixels(int width, int height) {
  std::vector<uint8_t> rows(static_cast<size_t>(width) * height * 4);
  api_.BindFramebuffer(GL_FRAMEBUFFER, 0);
  api_.PixelStorei(GL_PACK_ALIGNMENT, 1);
  api_.ReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
  // GL reads bottom row first; images are top row first.
  std::vector<uint8_t> out(rows.size());
  // Rows swap ends: with a height of 3, output row 0 comes from GL row 2 and row 2 from GL row 0.
  const size_t stride = static_cast<size_t>(width) * 4;
  for (int y = 0; y < height; ++y)
    std::memcpy(out.data() + static_cast<size_t>(y) * stride,
                rows.data() + static_cast<size_t>(height - 1 - y) * stride, stride);
  // The screen is opaque whatever its alpha channel holds.
  for (size_t i = 3; i < out.size(); i += 4) out[i] = 255;
  return out;
}

// Blocks until GL has completed the commands issued so far.
void GlDevice::Finish() { api_.Finish(); }

}  // namespace engine
