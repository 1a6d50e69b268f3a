// A Gaussian blur along x over 17 taps, sampleWidth texels apart, of a target width texels long.
uniform sampler2D tex;
uniform float width;
uniform float sampleWidth;

void main()
{
    vec2 uv = gl_TexCoord[0].st;
    vec2 delta = vec2(1.0, 0.0) * (sampleWidth / width);
    // Weights of a Gaussian with sigma 4 taps, normalised over the 17 taps.
    float weights[9];
    weights[0] = 0.10315;
    weights[1] = 0.09998;
    weights[2] = 0.09103;
    weights[3] = 0.07786;
    weights[4] = 0.06257;
    weights[5] = 0.04723;
    weights[6] = 0.03349;
    weights[7] = 0.02231;
    weights[8] = 0.01396;
    vec3 sum = texture2D(tex, uv).rgb * weights[0];
    for (int i = 1; i < 9; ++i)
    {
        vec2 offset = delta * float(i);
        sum += (texture2D(tex, uv + offset).rgb + texture2D(tex, uv - offset).rgb) * weights[i];
    }
    gl_FragColor = vec4(sum, 1.0);
}
