import '@/lib/i18n'
import { render, screen } from '@testing-library/react'
import userEvent from '@testing-library/user-event'
import { describe, expect, it, vi } from 'vitest'
import { Badge } from './badge'
import { Button } from './button'
import { DropdownMenu, DropdownMenuContent, DropdownMenuItem, DropdownMenuTrigger } from './dropdown-menu'
import { FieldError } from './field'
import { Input } from './input'
import { Progress } from './progress'
import { Spinner } from './spinner'
import { Tabs, TabsContent, TabsList, TabsTrigger } from './tabs'
import { Tooltip, TooltipContent, TooltipTrigger } from './tooltip'

describe('buttons, badges and inputs', () => {
  it('names its variant and size, and a disabled button takes no press', async () => {
    const user = userEvent.setup()
    const pressed = vi.fn()
    render(
      <>
        <Button variant="destructive" size="sm" onClick={pressed}>
          Delete
        </Button>
        <Button disabled onClick={pressed}>
          Save
        </Button>
      </>,
    )
    const remove = screen.getByRole('button', { name: 'Delete' })
    expect(remove).toHaveAttribute('data-variant', 'destructive')
    expect(remove).toHaveAttribute('data-size', 'sm')
    await user.click(remove)
    const save = screen.getByRole('button', { name: 'Save' })
    expect(save).toBeDisabled()
    expect(save).toHaveAttribute('data-variant', 'default')
    await user.click(save)
    expect(pressed).toHaveBeenCalledTimes(1)
  })

  it('renders its single child instead of a button with asChild', () => {
    render(
      <Button asChild variant="link">
        <a href="/help">Help</a>
      </Button>,
    )
    const link = screen.getByRole('link', { name: 'Help' })
    expect(link).toHaveAttribute('href', '/help')
    expect(link).toHaveAttribute('data-slot', 'button')
    expect(screen.queryByRole('button')).toBeNull()
  })

  it("shows a badge's text with its variant", () => {
    render(<Badge variant="secondary">Owner</Badge>)
    expect(screen.getByText('Owner')).toHaveAttribute('data-variant', 'secondary')
  })

  it('marks an invalid input and takes what is typed, unless disabled', async () => {
    const user = userEvent.setup()
    render(
      <>
        <Input aria-label="Name" aria-invalid defaultValue="x" />
        <Input aria-label="Slug" disabled />
      </>,
    )
    const name = screen.getByRole('textbox', { name: 'Name' })
    expect(name).toBeInvalid()
    await user.type(name, 'yz')
    expect(name).toHaveValue('xyz')
    const slug = screen.getByRole('textbox', { name: 'Slug' })
    await user.type(slug, 'acme')
    expect(slug).toHaveValue('')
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
    expect(indicator.hasAttribute('data-complete')).toBe(complete)
  })
})

describe('Spinner', () => {
  it.each([
    [false, null],
    [true, 'spinner-page'],
  ])('is a labelled status with its text beside the ring (whole page: %s)', (fullPage, box) => {
    render(<Spinner size="lg" text="Saving" fullPage={fullPage} />)
    const status = screen.getByRole('status', { name: 'Loading' })
    expect(status).toHaveTextContent('Saving')
    expect(status.parentElement?.getAttribute('data-slot') ?? null).toBe(box)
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

describe('Tabs', () => {
  it('shows the chosen panel, follows the arrow keys past a disabled tab, and takes the caller classes last', async () => {
    const user = userEvent.setup()
    const chosen = vi.fn()
    render(
      <Tabs defaultValue="rules" onValueChange={chosen}>
        <TabsList className="h-12">
          <TabsTrigger value="rules">Rules</TabsTrigger>
          <TabsTrigger value="archive" disabled>
            Archive
          </TabsTrigger>
          <TabsTrigger value="history">History</TabsTrigger>
        </TabsList>
        <TabsContent value="rules">Every rule</TabsContent>
        <TabsContent value="history">What ran</TabsContent>
      </Tabs>,
    )
    expect(screen.getByRole('tabpanel')).toHaveTextContent('Every rule')
    expect(screen.getByRole('tablist')).toHaveAttribute('data-slot', 'tabs-list')
    expect(screen.getByRole('tablist')).toHaveClass('h-12')
    expect(screen.getByRole('tablist')).not.toHaveClass('h-9')
    await user.click(screen.getByRole('tab', { name: 'Rules' }))
    await user.keyboard('{ArrowRight}')
    expect(screen.getByRole('tab', { name: 'History' })).toHaveAttribute('aria-selected', 'true')
    expect(screen.getByRole('tabpanel')).toHaveTextContent('What ran')
    expect(chosen).toHaveBeenCalledExactlyOnceWith('history')
  })
})
