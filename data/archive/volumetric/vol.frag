#version 120
// Colour times depth times "intensity": the adding pass draws the far faces, the
// subtracting pass the near ones, and the difference is the glow of the thickness between.
uniform float intensity;
varying float eyeDistance;

void main()
{
    gl_FragColor = vec4(gl_Color.rgb * (eyeDistance * intensity), gl_Color.a);
}
