#version 120
// Textured house blocks: the facade repeats once per unit of the block's height, whatever
// the scale of its transform.
varying vec2 facadeCoord;
varying float facing;

void main()
{
    float height = length(gl_ModelViewMatrix[1].xyz);
    facadeCoord = vec2(gl_MultiTexCoord0.x, gl_MultiTexCoord0.y * max(height, 1.0));
    // Roofs and floors (normal along y) light less than the walls.
    facing = 1.0 - 0.6 * abs(gl_Normal.y);
    gl_FrontColor = gl_Color;
    gl_Position = ftransform();
}
