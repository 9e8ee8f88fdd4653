// Reports a pending OpenGL error on standard output.
#pragma once

// Reads glGetError and, when an error is pending, prints
// "OpenGL error : <text>" with the GLU description of the error.
void checkGLError();
