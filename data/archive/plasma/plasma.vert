// Logo and invitation quads: fixed-function transform, the current colour and texture unit 0's
// coordinates passed on.
void main()
{
    gl_Position = ftransform();
    gl_FrontColor = gl_Color;
    gl_TexCoord[0] = gl_MultiTexCoord0;
}
