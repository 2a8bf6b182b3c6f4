// The least a React sign-in page can be: the bare page's fields, drawn by React with a controlled
// state, built by Vite in production mode with its defaults. The first-paint benchmarks build it.
import { createElement as h, StrictMode, useState } from 'react'
import { createRoot } from 'react-dom/client'

function SignInForm() {
  const [email, setEmail] = useState('')
  const [password, setPassword] = useState('')
  return h(
    'form',
    { onSubmit: (event) => event.preventDefault() },
    h(
      'label',
      null,
      'Email ',
      h('input', {
        type: 'email',
        name: 'email',
        value: email,
        onChange: (event) => setEmail(event.target.value),
      }),
    ),
    h(
      'label',
      null,
      'Password ',
      h('input', {
        type: 'password',
        name: 'password',
        value: password,
        onChange: (event) => setPassword(event.target.value),
      }),
    ),
    h('button', { type: 'submit' }, 'Sign In'),
  )
}

createRoot(document.getElementById('root')).render(
  h(StrictMode, null, h('h1', null, 'Tarmelo'), h(SignInForm)),
)
