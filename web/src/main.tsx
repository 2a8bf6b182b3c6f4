// First: a sign-in link leaves the address before the backend client could install its tokens.
import '@/features/auth/link-address'
import { showEarlySignIn } from '@/features/auth/early-sign-in'
import './index.css'

// A signed-out start draws its sign-in form without the router, the backend session and the query
// cache, which come with the rest of the application once the form is there.
void showEarlySignIn().then(() => import('./app-start'))
