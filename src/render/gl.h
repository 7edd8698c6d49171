// OpenGL 3.3 core entry points, without a loader: Mesa and every desktop driver on Linux export
// the core functions from libGL, so the prototypes are enough. Include this, never <GL/gl.h>.
#pragma once

#ifndef GL_GLEXT_PROTOTYPES
#define GL_GLEXT_PROTOTYPES 1
#endif
#include <GL/glcorearb.h>
