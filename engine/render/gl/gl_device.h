// The OpenGL ES 3 / GL 3.3 core back end: executes a RenderFrame. Keeps GPU copies
// of meshes and textures keyed by their resource ids and drops a copy once its
// owner is gone.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/gl/gl_api.h"
#include "engine/render/render_frame.h"

namespace engine {

class Mesh;
class Texture;

struct RenderStats {
  uint32_t drawCalls = 0;
  uint32_t triangles = 0;
  uint32_t passes = 0;
  uint32_t instances = 0;
  // The size the screen's 3D passes were drawn at (the screen's own size at scale 1).
  int sceneWidth = 0, sceneHeight = 0;
};

class GlDevice {
 public:
  // Needs a current GL context; throws std::runtime_error naming what is missing.
  explicit GlDevice(gl::ProcLoader loader);
  ~GlDevice();
  GlDevice(const GlDevice&) = delete;
  GlDevice& operator=(const GlDevice&) = delete;

  // Draws the frame into the default framebuffer (frame.width x frame.height).
  void Render(const RenderFrame& frame);
  // The default framebuffer as RGBA rows, top row first (call before the swap).
  std::vector<uint8_t> ReadPixels(int width, int height);
  void Finish();

  // The fraction of the screen's width and height its 3D passes are drawn at, 0.5..1
  // (out-of-range values are clamped). Below 1 they go to an offscreen target that is
  // stretched over the screen before the UI, which stays at full size and sharp.
  void SetRenderScale(float scale);
  float RenderScale() const { return renderScale_; }

  // Draws the sky the slow, exact way: first, under everything, with its clouds
  // computed from noise at every pixel. The picture the fast sky must match; for tests.
  void SetReferenceSky(bool on) { referenceSky_ = on; }

  const RenderStats& LastStats() const { return stats_; }
  const std::string& Description() const { return description_; }
  bool IsEs() const { return api_.isEs; }
  size_t CachedMeshes() const { return meshes_.size(); }
  size_t CachedTextures() const { return textures_.size(); }

 private:
  // Every uniform any of the programs has, looked up once at link time.
  enum Uniform : int {
    kView,
    kProj,
    kCameraPos,
    kBendForward,
    kBendRight,
    kBend,
    kBendOn,
    kFog,
    kFogColor,
    kTexture,
    kColor,
    kCutoff,
    kTowardLight,
    kLightColor,
    kAmbient,
    kInvViewProj,
    kTop,
    kHorizon,
    kBottom,
    kCloudColor,
    kRotation,
    kClouds,
    kBandTop,
    kViewRight,
    kViewUp,
    kScreen,
    kImage,
    kGlyphs,
    kCloudCover,
    kUniformCount
  };
  struct Program {
    GLuint id = 0;
    GLint loc[kUniformCount];
    GLint U(Uniform u) const { return loc[u]; }
  };
  struct GpuMesh {
    std::weak_ptr<const Mesh> owner;
    bool owned = false;
    GLuint vao = 0, vbo = 0, ibo = 0;
    GLsizei indexCount = 0;
    uint32_t version = 0;
  };
  struct GpuTexture {
    std::weak_ptr<const Texture> owner;
    bool owned = false;
    GLuint texture = 0;
    GLuint fbo = 0, depth = 0;
    int width = 0, height = 0;
    uint32_t version = 0;
  };

  GLuint Compile(GLenum type, const char* defines, const char* body, const char* what);
  Program Link(const char* vs, const char* fs, const char* what, const char* defines = "");
  // The mesh program for a kind of material (the kMesh* bits), linked on first use.
  Program& MeshProgram(unsigned kind);
  GpuMesh& MeshFor(const Mesh& mesh);
  GLuint TextureFor(const Texture* texture);
  GpuTexture* TargetFor(const Texture& texture);
  void Sweep();

  void DrawPass(const RenderFrame& frame, const CameraPass& pass, bool toScene);
  void DrawSky(const RenderFrame& frame, const CameraPass& pass, bool reference);
  void BakeClouds();
  bool SceneTarget(int width, int height);
  void DrawBatches(const RenderFrame& frame, const CameraPass& pass, uint32_t begin, uint32_t end);
  void DrawBillboards(const RenderFrame& frame, const CameraPass& pass);
  void DrawUi(const RenderFrame& frame);
  void SetBendAndFog(Program& p, const RenderFrame& frame, const CameraPass& pass, bool fogOn,
                     bool additive);
  void SetBlend(BlendMode mode, bool depthWrite);
  void Draw();

  gl::Api api_;
  std::string description_;
  // Mesh program kinds: what a material needs of the fragment shader.
  static constexpr unsigned kMeshTextured = 1, kMeshCutoff = 2, kMeshLit = 4, kMeshFog = 8, kMeshKinds = 16;
  Program meshKinds_[kMeshKinds] = {};
  Program sky_, billboard_, ui_;
  Program skyReference_, stretch_;  // linked on first use
  GLuint cloudCover_ = 0;  // the baked cloud cover, made before the first sky
  bool referenceSky_ = false;
  float renderScale_ = 1;
  // The screen's 3D passes at a render scale below 1.
  GLuint sceneFbo_ = 0, sceneColor_ = 0, sceneDepth_ = 0;
  int sceneWidth_ = 0, sceneHeight_ = 0;
  GLuint emptyVao_ = 0;
  GLuint instanceVbo_ = 0;
  size_t instanceCapacity_ = 0;
  GLuint quadVao_ = 0, quadVbo_ = 0, billboardVbo_ = 0;
  size_t billboardCapacity_ = 0;
  GLuint uiVao_ = 0, uiVbo_ = 0, uiIbo_ = 0;
  size_t uiVertexCapacity_ = 0, uiIndexCapacity_ = 0;
  GLuint white_ = 0;
  std::unordered_map<uint32_t, GpuMesh> meshes_;
  std::unordered_map<uint32_t, GpuTexture> textures_;
  RenderStats stats_;
  uint64_t frames_ = 0;
};

}  // namespace engine
