// Half size: each output texel averages the 2x2 block below it and keeps its bright part,
// fully what exceeds the cutoff and fading in from a third of it.
uniform sampler2D tex;
uniform float width;
uniform float cutoff;

vec3 bright(vec3 color)
{
    float luma = dot(color, vec3(0.299, 0.587, 0.114));
    float weight = smoothstep(cutoff / 3.0, cutoff, luma);
    return color * weight + max(color - vec3(cutoff), vec3(0.0));
}

void main()
{
    vec2 uv = gl_TexCoord[0].st;
    float texel = 0.5 / width;
    vec3 sum = texture2D(tex, uv + vec2(-texel, -texel)).rgb
             + texture2D(tex, uv + vec2(texel, -texel)).rgb
             + texture2D(tex, uv + vec2(-texel, texel)).rgb
             + texture2D(tex, uv + vec2(texel, texel)).rgb;
    gl_FragColor = vec4(bright(sum * 0.25), 1.0);
}
