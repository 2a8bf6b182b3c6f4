import '@/lib/i18n'
import { render, screen } from '@testing-library/react'
import userEvent from '@testing-library/user-event'
import { describe, expect, it } from 'vitest'
import { Badge } from './badge'
import { Button } from './button'
import { DropdownMenu, DropdownMenuContent, DropdownMenuItem, DropdownMenuTrigger } from './dropdown-menu'
import { FieldError } from './field'
import { Input } from './input'
import { Progress } from './progress'
import { Spinner } from './spinner'
import { Tooltip, TooltipContent, TooltipTrigger } from './tooltip'

describe('variants and caller classes', () => {
  it('styles a button by variant and size and lets the caller class win', () => {
    render(
      <Button variant="destructive" size="sm" className="h-12 bg-primary">
        Delete
      </Button>,
    )
    const button = screen.getByRole('button', { name: 'Delete' })
    expect(button).toHaveAttribute('data-slot', 'button')
    expect(button).toHaveAttribute('data-variant', 'destructive')
    expect(button.className).toContain('bg-primary')
    expect(button.className).not.toContain('bg-destructive ')
    expect(button.className).toContain('h-12')
    expect(button.className).not.toMatch(/\bh-8\b/)
    expect(button.className).toContain('text-xs')
  })

  it('defaults a button to the primary look at 40px', () => {
    render(<Button>Save</Button>)
    const button = screen.getByRole('button', { name: 'Save' })
    expect(button.className).toMatch(/\bbg-primary\b/)
    expect(button.className).toMatch(/\bh-10\b/)
  })

  it('renders its single child instead of a button with asChild', () => {
    render(
      <Button asChild variant="link">
        <a href="/help">Help</a>
      </Button>,
    )
    const link = screen.getByRole('link', { name: 'Help' })
    expect(link.tagName).toBe('A')
    expect(link).toHaveAttribute('data-slot', 'button')
    expect(link.className).toContain('underline-offset-4')
  })

  it.each([
    ['default', 'bg-primary'],
    ['secondary', 'bg-secondary'],
    ['destructive', 'bg-destructive'],
    ['outline', 'text-foreground'],
  ] as const)('gives the %s badge its colours', (variant, expected) => {
    render(<Badge variant={variant}>Owner</Badge>)
    expect(screen.getByText('Owner').className).toContain(expected)
  })

  it('marks an input and passes its properties through', () => {
    render(<Input aria-label="Name" aria-invalid className="h-8" defaultValue="x" />)
    const input = screen.getByRole('textbox', { name: 'Name' })
    expect(input).toHaveAttribute('data-slot', 'input')
    expect(input).toHaveAttribute('aria-invalid', 'true')
    expect(input.className).toMatch(/\bh-8\b/)
    expect(input.className).not.toMatch(/\bh-10\b/)
  })
})

describe('FieldError', () => {
  it('shows its children before any error', () => {
    render(<FieldError errors={[{ message: 'Too short' }]}>Pick another name</FieldError>)
    expect(screen.getByRole('alert')).toHaveTextContent('Pick another name')
  })

  it('shows the message of a single error as plain text', () => {
    render(<FieldError errors={[{ message: 'Required' }]} />)
    expect(screen.getByRole('alert')).toHaveTextContent('Required')
    expect(screen.queryByRole('list')).toBeNull()
  })

  it('lists the errors that carry a message', () => {
    render(<FieldError errors={[{ message: 'Too short' }, undefined, { message: 'Has spaces' }]} />)
    expect(screen.getAllByRole('listitem').map((item) => item.textContent)).toEqual([
      'Too short',
      'Has spaces',
    ])
  })

  it('shows an empty list for one error without a message', () => {
    render(<FieldError errors={[{ message: '' }]} />)
    expect(screen.getByRole('list')).toBeEmptyDOMElement()
  })

  it.each([[undefined], [[]]])('renders nothing without errors (%j)', (errors) => {
    const { container } = render(<FieldError errors={errors} />)
    expect(container).toBeEmptyDOMElement()
  })
})

describe('Progress', () => {
  it.each([
    [50, 100, '50%', false],
    [150, 100, '100%', true],
    [-5, 100, '0%', false],
    [3, 4, '75%', false],
  ])('value %d of %d fills %s', (value, max, width, complete) => {
    render(<Progress value={value} max={max} />)
    const bar = screen.getByRole('progressbar')
    expect(bar).toHaveAttribute('aria-valuenow', String(value))
    expect(bar).toHaveAttribute('aria-valuemax', String(max))
    const indicator = bar.firstElementChild as HTMLElement
    expect(indicator.style.width).toBe(width)
    expect(indicator.className.includes('bg-green-500')).toBe(complete)
  })
})

describe('Spinner', () => {
  it('is a labelled status with its text beside the ring', () => {
    render(<Spinner size="lg" text="Saving" className="border-t-destructive" />)
    const status = screen.getByRole('status', { name: 'Loading' })
    expect(status).toHaveTextContent('Saving')
    const ring = status.querySelector('[data-slot=spinner-ring]')
    expect(ring?.className).toContain('size-8')
    expect(ring?.className).toContain('border-t-destructive')
    expect(ring?.className).not.toContain('border-t-primary')
  })
})

describe('overlays', () => {
  it('opens a tooltip at once on hover', async () => {
    const user = userEvent.setup()
    render(
      <Tooltip>
        <TooltipTrigger>Info</TooltipTrigger>
        <TooltipContent>Working on: Launch</TooltipContent>
      </Tooltip>,
    )
    await user.hover(screen.getByText('Info'))
    expect((await screen.findByRole('tooltip')).textContent).toContain('Working on: Launch')
  })

  it('marks dropdown items with their variant and inset', async () => {
    const user = userEvent.setup()
    render(
      <DropdownMenu>
        <DropdownMenuTrigger>Menu</DropdownMenuTrigger>
        <DropdownMenuContent>
          <DropdownMenuItem inset>Rename</DropdownMenuItem>
          <DropdownMenuItem variant="destructive">Delete</DropdownMenuItem>
        </DropdownMenuContent>
      </DropdownMenu>,
    )
    await user.click(screen.getByText('Menu'))
    const rename = await screen.findByRole('menuitem', { name: 'Rename' })
    const remove = screen.getByRole('menuitem', { name: 'Delete' })
    expect(rename).toHaveAttribute('data-inset', 'true')
    expect(rename).toHaveAttribute('data-variant', 'default')
    expect(remove).toHaveAttribute('data-variant', 'destructive')
    expect(remove).not.toHaveAttribute('data-inset')
  })
})
