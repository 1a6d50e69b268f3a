// The scene frame plus its glow scaled by "glow", with a flickering grain whose strength is
// "glownoise"; "r" changes every frame, "time" drifts the grain.
uniform sampler2D originalTexture;
uniform sampler2D glowTexture;
uniform float time;
uniform float r;
uniform float glow;
uniform float glownoise;

float hash(vec2 p)
{
    return fract(sin(dot(p, vec2(12.9898, 78.233))) * 43758.5453);
}

void main()
{
    vec2 uv = gl_TexCoord[0].st;
    vec3 scene = texture2D(originalTexture, uv).rgb;
    vec3 halo = texture2D(glowTexture, uv).rgb;
    float grain = hash(uv * 731.0 + vec2(r * 97.0, fract(time) * 53.0)) - 0.5;
    vec3 color = scene + halo * (2.0 * glow) + vec3(grain * 0.16 * glownoise);
    gl_FragColor = vec4(color, 1.0);
}
