// The image on unit 0 tinted by the current colour; drawn additively, so black stays clear.
uniform sampler2D tex;

void main()
{
    gl_FragColor = texture2D(tex, gl_TexCoord[0].st) * gl_Color;
}
