// Shader sources. Each is written once in GLSL ES 3.00; the header line is chosen
// for the context ("#version 300 es" or "#version 330 core").
#pragma once

namespace engine::gl::shaders {

extern const char* const kMeshVertex;
extern const char* const kMeshFragment;
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;
extern const char* const kSkyReferenceFragment;
extern const char* const kFullTargetVertex;
extern const char* const kCloudBakeFragment;
extern const char* const kStretchFragment;
extern const char* const kBillboardVertex;
extern const char* const kBillboardFragment;
extern const char* const kUiVertex;
extern const char* const kUiFragment;

}  // namespace engine::gl::shaders
