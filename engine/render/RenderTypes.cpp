#include "engine/render/RenderTypes.h"

#include "engine/data/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/RenderSettings.h"

namespace eng {

ENG_COMPONENT(Camera);
ENG_COMPONENT(MeshRenderer);
ENG_COMPONENT(Light);
ENG_COMPONENT(RenderSettings);
ENG_COMPONENT(ParticleEffect);

// The registrations above run when this library loads; calling this keeps the library linked
// into programs that otherwise reference none of its symbols.
void registerRenderTypes() {}

}  // namespace eng
