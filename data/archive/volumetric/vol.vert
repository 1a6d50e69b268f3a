#version 120
// Volumetric boxes: each fragment carries its depth in front of the eye, so adding the far faces
// and subtracting the near faces leaves the box's thickness along the view. The depth is linear
// over a face, so it interpolates exactly however large the face.
varying float eyeDistance;

void main()
{
    vec4 eyePosition = gl_ModelViewMatrix * gl_Vertex;
    eyeDistance = -eyePosition.z;
    gl_FrontColor = gl_Color;
    gl_Position = gl_ProjectionMatrix * eyePosition;
}
