#version 120
// The facade image under the current colour, with a band of light climbing the walls as
// "percent" (the effect's time in seconds) runs.
uniform sampler2D texture;
uniform float percent;
varying vec2 facadeCoord;
varying float facing;

void main()
{
    vec3 facade = texture2D(texture, facadeCoord).rgb;
    float band = 1.0 + 0.8 * pow(0.5 + 0.5 * sin(facadeCoord.y * 1.5 - percent * 2.0), 8.0);
    gl_FragColor = vec4(gl_Color.rgb * facade * band * facing * 1.5, gl_Color.a);
}
