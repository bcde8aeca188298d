/*
 * Registers the component; its press handling is written inline in the header.
 */
#include "player/FixedButton.h"

#include "engine/data/TypeRegistry.h"

ENG_COMPONENT(FixedButton);
